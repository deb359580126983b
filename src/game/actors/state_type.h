#pragma once
// StateType: the run-time class identity of a state (which class a transition goes to, which
// class a state is stored under). A std::type_index: cheap to copy and compare, hashable.
//   TypeOf<IdleAction>()      the identity of a class
//   TypeOf(state)             the identity of an object's dynamic class
//   StateTypeName(type)       "IdleAction": the class name without namespaces, for log lines
#include <string>
#include <typeindex>
#include <typeinfo>

namespace game {

using StateType = std::type_index;

template <class S>
StateType TypeOf() {
  return std::type_index(typeid(S));
}

template <class S>
StateType TypeOf(const S& object) {
  return std::type_index(typeid(object));
}

const std::string& StateTypeName(StateType type);

}  // namespace game
