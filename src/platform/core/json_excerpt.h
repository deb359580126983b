#pragma once
// JsonExcerpt: a short description of a JSON value for a problem message, of bounded size and cost
// whatever the value holds: its type and, for a scalar, the value itself (a long string is cut).
// Containers are described by their size, never written out: a value read from an untrusted file
// may be nested far deeper than a recursive writer's stack allows.
#include <cstddef>
#include <string>

namespace engine {

inline constexpr size_t kJsonExcerptChars = 40;

template <class Json>
std::string JsonExcerpt(const Json& value) {
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " member(s)";
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " element(s)";
  if (value.is_string()) {
    const auto& text = value.template get_ref<const typename Json::string_t&>();
    if (text.size() <= kJsonExcerptChars)
      return "the string " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    const Json cut = text.substr(0, kJsonExcerptChars);
    return "the string " + cut.dump(-1, ' ', false, Json::error_handler_t::replace) + "... (" +
           std::to_string(text.size()) + " bytes)";
  }
  if (value.is_binary()) return "binary data";
  return value.dump();  // a number, true, false or null
}

}  // namespace engine
