#include "game/actors/state_type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace game {

namespace {

std::string Demangled(StateType type) {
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

}  // namespace

const std::string& StateTypeName(StateType type) {
  // Worked out once per type: transitions name their states every time.
  static std::unordered_map<StateType, std::string> names;
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, Demangled(type)).first;
  return it->second;
}

}  // namespace game
