#pragma once
// NotImplementedError: thrown by an operation that a class does not support (a container asked to
// run as a state, a state asked to suspend, an actor asked to return to its pool).
#include <stdexcept>
#include <string>

namespace game {

class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& operation)
      : std::logic_error(operation + " is not implemented") {}
};

}  // namespace game
