#pragma once
// Positional text formatting: Format("Stage: {0}, Level: {1}", 2, 3).
// The game's messages use numbered placeholders; this fills them from the arguments' stream form.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
std::string FormatPieces(std::string_view pattern, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
}  // namespace detail

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatPieces(pattern, {detail::ToText(args)...});
}

}  // namespace engine
