/*
 * Parses one whole JSON document per call, from a string or a stream; trailing text after the
 * value makes it throw.
 */
#include "platform/core/json_text.h"

#include <istream>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json JsonFromText(std::string_view text) {
  return nlohmann::json::parse(text);
}

nlohmann::json JsonFromStream(std::istream& in) {
  return nlohmann::json::parse(in);
}

nlohmann::ordered_json OrderedJsonFromText(std::string_view text) {
  return nlohmann::ordered_json::parse(text);
}

}  // namespace engine
