#pragma once
// LocalBrowser: opens web addresses in the platform's browser (OpenInSystemBrowser: the system
// browser on the desktop, a new tab in the browser build).
//
// Only plain http and https addresses are opened: the scheme (case-insensitive) must be http or
// https followed by "//" and a host; spaces, control characters, backslashes, non-ASCII bytes and
// user names in the address are refused, as are all other schemes (file:, javascript:, data:,
// intent:, ...). A refused address is written to the debug log and never reaches the system.
#include <functional>
#include <string>

#include "platform/services/browser.h"

namespace engine {

class LocalBrowser : public IBrowser {
 public:
  using Opener = std::function<bool(const std::string&)>;
  // opener: what actually opens an allowed address (OpenInSystemBrowser by default).
  explicit LocalBrowser(Opener opener = {});

  bool OpenURL(const std::string& address) override;

  // True when the address may be opened; otherwise reason says why.
  static bool IsAllowedAddress(const std::string& address, std::string* reason = nullptr);

 private:
  Opener _opener;
};

}  // namespace engine
