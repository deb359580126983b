/*
 * Builds text from a pattern with numbered placeholders, and from numbers under a short format.
 * FormatPieces walks the pattern once, copying ordinary characters and passing a numeric argument
 * that has a format to FormatNumber. That tries the letter formats, then the digit patterns, and
 * otherwise returns the plain text. Both kinds get rounded digits from SplitDigits without a sign,
 * so each adds the minus itself.
 */
#include "platform/core/format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine::detail {

namespace {

// Digits of |value| rounded half away from zero to `decimals` places: integer part and fraction part.
void SplitDigits(double value, int decimals, std::string& integer, std::string& fraction) {
  double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
  std::string digits = buffer;
  // Pads with zeros so that at least one digit is left for the integer part: 0.05 at 2 places
  // scales to "5", becomes "005" and splits into "0" and "05".
  if (int(digits.size()) <= decimals) digits.insert(0, size_t(decimals + 1 - int(digits.size())), '0');
  integer = digits.substr(0, digits.size() - size_t(decimals));
  fraction = digits.substr(digits.size() - size_t(decimals));
}

std::string Grouped(const std::string& integer) {
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    // A comma goes in where the count of digits still to come is a multiple of three: "1234567"
    // gets one with 6 left and one with 3 left, giving "1,234,567".
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

// "F2", "N0", "D3" and the like; false when format is not one of them.
bool StandardFormat(double value, std::string_view format, std::string& out) {
  // Accepts a letter and at most two digits, so precision cannot exceed 99.
  if (format.empty() || format.size() > 3) return false;
  char kind = char(std::toupper(static_cast<unsigned char>(format[0])));
  if (kind != 'F' && kind != 'N' && kind != 'D') return false;
  // -1 marks a letter without digits: "F" then gets 2 decimals, and "D" gets no padding.
  int precision = -1;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') return false;
    precision = (precision < 0 ? 0 : precision * 10) + (c - '0');
  }
  std::string integer, fraction;
  if (kind == 'D') {
    if (value != std::floor(value)) return false;
    SplitDigits(value, 0, integer, fraction);
    if (precision > int(integer.size())) integer.insert(0, size_t(precision) - integer.size(), '0');
  } else {
    SplitDigits(value, precision < 0 ? 2 : precision, integer, fraction);
    if (kind == 'N') integer = Grouped(integer);
  }
  // A negative value whose digits all rounded to zero prints no minus: -0.001 under "F2" gives
  // "0.00".
  bool negative = value < 0 && (integer.find_first_not_of("0,") != std::string::npos ||
                                fraction.find_first_not_of('0') != std::string::npos);
  out = (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
  return true;
}

// Digit patterns such as "0.00", "#,0.#", "00": false when format holds no digit placeholder.
bool CustomFormat(double value, std::string_view format, std::string& out) {
  size_t first = format.find_first_of("0#");
  if (first == std::string_view::npos) return false;
  size_t last = format.find_last_of("0#");
  std::string_view prefix = format.substr(0, first), suffix = format.substr(last + 1);
  std::string_view core = format.substr(first, last - first + 1);
  size_t point = core.find('.');
  std::string_view intPart = core.substr(0, point);
  std::string_view fracPart = point == std::string_view::npos ? std::string_view() : core.substr(point + 1);
  int minInteger = 0, minDecimals = 0, maxDecimals = 0;
  for (char c : intPart)
    if (c == '0') ++minInteger;
  for (char c : fracPart) {
    // A 0 after a # makes the earlier places fixed as well: "0.#0" ends with both counts at 2.
    if (c == '0') minDecimals = ++maxDecimals;
    if (c == '#') ++maxDecimals;
  }
  bool group = intPart.find(',') != std::string_view::npos;

  std::string integer, fraction;
  SplitDigits(value, maxDecimals, integer, fraction);
  while (int(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
  // When the digits are all zeros the search gives npos, which min turns into erasing the whole
  // string. The next line puts back only as many zeros as the pattern asks for, so 0.5 under
  // "#.##" prints ".5".
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (int(integer.size()) < minInteger) integer.insert(0, size_t(minInteger) - integer.size(), '0');
  // Grouping follows the padding so that added zeros are grouped too: 5 under "0,000" becomes
  // "0005", then "0,005".
  if (group) integer = Grouped(integer);
  bool negative = value < 0 && (integer.find_first_not_of("0,") != std::string::npos ||
                                fraction.find_first_not_of('0') != std::string::npos);
  out = std::string(prefix) + (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction) +
        std::string(suffix);
  return true;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const std::string& plain) {
  std::string out;
  if (!std::isfinite(value)) return plain;
  // The letter formats must be tried first: "N0" contains a 0 that CustomFormat would take as a
  // placeholder with "N" as its prefix.
  if (StandardFormat(value, format, out) || CustomFormat(value, format, out)) return out;
  return plain;
}

std::string FormatPieces(std::string_view pattern, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are handled before placeholders, so "{{0}}" prints "{0}" without looking up
    // an argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        size_t colon = inside.find(':');
        std::string_view number = inside.substr(0, colon);
        bool digits = !number.empty();
        size_t index = 0;
        for (char d : number) {
          if (d < '0' || d > '9') {
            digits = false;
            break;
          }
          index = index * 10 + size_t(d - '0');
        }
        // A brace that opens no usable placeholder falls through and is copied as it stands, so
        // "{5}" with two arguments prints "{5}".
        if (digits && index < args.size()) {
          const FormatArg& arg = args[index];
          if (colon != std::string_view::npos && arg.numeric) {
            out += FormatNumber(arg.number, inside.substr(colon + 1), arg.text);
          } else {
            out += arg.text;
          }
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine::detail
