/*
 * Screens an address with a chain of string checks and hands it to the opener only when all of
 * them pass. The checks run from the whole string to its parts, so the later ones can assume plain
 * printable ASCII. The opener can be replaced through the constructor.
 */
#include "platform/services/local_browser.h"

#include "platform/core/log.h"
#include "platform/services/platform_devices.h"

namespace engine {

namespace {
// Counted in bytes and inclusive: 2048 passes, 2049 is refused.
constexpr size_t kMaxLength = 2048;

// Always returns false, so each check can set the reason and leave in one statement; reason may be
// null.
bool Refuse(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return false;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
}  // namespace

LocalBrowser::LocalBrowser(Opener opener) : _opener(std::move(opener)) {
  if (!_opener) _opener = [](const std::string& address) { return OpenInSystemBrowser(address.c_str()); };
}

bool LocalBrowser::IsAllowedAddress(const std::string& address, std::string* reason) {
  if (address.empty()) return Refuse(reason, "the address is empty");
  if (address.size() > kMaxLength) return Refuse(reason, "the address is too long");
  // Read as unsigned because a signed char would make bytes from 0x80 up negative, and they would
  // be reported as control characters.
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7F) return Refuse(reason, "the address contains spaces or control characters");
    if (c >= 0x80) return Refuse(reason, "the address contains non-ASCII characters");
    if (c == '\\') return Refuse(reason, "the address contains a backslash");
  }
  // The first colon ends the scheme, so "example.com:80/x" has the scheme "example.com" and is
  // refused.
  size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return Refuse(reason, "the address has no scheme");
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) scheme += Lower(address[i]);
  if (scheme != "http" && scheme != "https")
    return Refuse(reason, "only http and https addresses are opened");
  // compare accepts a start equal to the length, so "http:" is refused here without throwing.
  if (address.compare(colon + 1, 2, "//") != 0) return Refuse(reason, "the address has no host");
  size_t hostBegin = colon + 3;
  size_t hostEnd = address.find_first_of("/?#", hostBegin);
  std::string authority =
      address.substr(hostBegin, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostBegin);
  if (authority.empty() || authority[0] == ':') return Refuse(reason, "the address has no host");
  // "https://bank.example@evil.example" shows one host and opens another.
  if (authority.find('@') != std::string::npos) return Refuse(reason, "the address carries a user name");
  return true;
}

bool LocalBrowser::OpenURL(const std::string& address) {
  std::string reason;
  if (!IsAllowedAddress(address, &reason)) {
    // Only the reason is logged here, not the refused address.
    Debug::Log("Browser: refused to open an address: " + reason);
    return false;
  }
  if (!_opener(address)) {
    Debug::Log("Browser: could not open " + address);
    return false;
  }
  return true;
}

}  // namespace engine
