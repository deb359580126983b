#pragma once
// The system browser. Only http and https addresses are opened; anything else is refused.
#include <string>

namespace engine {

class IBrowser {
 public:
  virtual ~IBrowser() = default;
  // Returns false (and logs why) when the address was refused or could not be opened.
  virtual bool OpenURL(const std::string& address) = 0;
};

}  // namespace engine
