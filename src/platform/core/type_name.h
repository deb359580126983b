#pragma once
// Readable names of C++ types for error messages ("game::PlayerControl", not a mangled symbol).
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine
