#pragma once
// Reading JSON text. The parser is compiled once, here, instead of in every file that reads JSON
// (it is most of such a file's compile time). Errors are nlohmann's: json::parse_error, a
// json::exception, with the byte where the text went wrong.
#include <iosfwd>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

nlohmann::json JsonFromText(std::string_view text);
nlohmann::json JsonFromStream(std::istream& in);
// Keeps the members' order as written (for files people read and compare).
nlohmann::ordered_json OrderedJsonFromText(std::string_view text);

}  // namespace engine
