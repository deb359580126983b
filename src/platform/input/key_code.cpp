/*
 * Converts between key names and KeyCode values. A name is lowercased, looked up among the special
 * keys, then tried as a single letter or digit by its offset in the enum; KeyName goes back
 * through the same offsets and table. Both directions need A to Z and Alpha0 to Alpha9 to stay
 * contiguous and in order.
 */
#include "platform/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct Named {
  const char* name;
  KeyCode key;
};

// Order matters for keys with two names: KeyName returns the first match, so Escape gives "escape"
// and Return gives "return".
constexpr std::array kSpecial = {
    Named{"space", KeyCode::Space},      Named{"escape", KeyCode::Escape},
    Named{"esc", KeyCode::Escape},       Named{"return", KeyCode::Return},
    Named{"enter", KeyCode::Return},     Named{"backspace", KeyCode::Backspace},
    Named{"tab", KeyCode::Tab},          Named{"left", KeyCode::LeftArrow},
    Named{"right", KeyCode::RightArrow}, Named{"up", KeyCode::UpArrow},
    Named{"down", KeyCode::DownArrow},
};

constexpr std::array<const char*, 26> kLetters = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                  "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                  "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr std::array<const char*, 10> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

// name must not be null. The unsigned char cast keeps tolower defined for bytes above 127.
KeyCode KeyFromName(const char* name) {
  std::string n;
  for (const char* c = name; *c; ++c) n.push_back(char(std::tolower(static_cast<unsigned char>(*c))));
  for (const Named& s : kSpecial)
    if (n == s.name) return s.key;
  // "C" becomes "c", whose offset 2 gives KeyCode::C.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return KeyCode(int(KeyCode::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (n[0] - '0'));
  return KeyCode::None;
}

const char* KeyName(KeyCode key) {
  if (key >= KeyCode::A && key <= KeyCode::Z) return kLetters[size_t(int(key) - int(KeyCode::A))];
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return kDigits[size_t(int(key) - int(KeyCode::Alpha0))];
  for (const Named& s : kSpecial)
    if (s.key == key) return s.name;
  return "none";
}

}  // namespace engine
