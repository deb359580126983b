#pragma once
// Positional text formatting: Format("Stage: {0}, Level: {1}", 2, 3).
// A placeholder is {index} or {index:format}; "{{" and "}}" are literal braces. Formats of numbers:
//   "0.00", "0", "#,0.#", "00"   digits patterns: 0 a digit always shown, # a digit shown when it matters,
//                                "," in the integer part groups thousands, text around the pattern stays
//   "F2", "N0", "D3"             fixed decimals, decimals with thousands grouped, integer padded with zeros
// Numbers are rounded half away from zero. A format given to text, or not understood, prints the value
// as if no format were given.
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

struct FormatArg {
  std::string text;  // the value's plain form
  bool numeric = false;
  double number = 0;
};

std::string FormatPieces(std::string_view pattern, const std::vector<FormatArg>& args);
// The number in a numeric format (see above); plain text when the format is not a numeric one.
std::string FormatNumber(double value, std::string_view format, const std::string& plain);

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

template <class T>
FormatArg ToArg(const T& value) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    return {ToText(value), true, double(value)};
  } else {
    return {ToText(value), false, 0};
  }
}
}  // namespace detail

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatPieces(pattern, {detail::ToArg(args)...});
}

}  // namespace engine
