#pragma once
// AppIdentity: the executable as the engine shows it. The executable supplies it; the engine uses
// the name for the usage line, --version, the default user data folder and the prefix of the
// backends' error messages, and the title for the window.
#include <string>

namespace engine {

struct AppIdentity {
  std::string name;     // program name, e.g. "mygame" (lower case, no spaces: it names a folder)
  std::string title;    // window title
  std::string version;  // printed by --version after the name
};

}  // namespace engine
