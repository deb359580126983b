#include "game/actors/state_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string StateTypeName(StateType type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces and enclosing classes before the class's own name ("game::IdleAction"),
  // leaving any template arguments whole.
  size_t end = name.find('<');
  size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace game
