#pragma once
// StateContainer<Base>: a machine that is only ever ticked as the root of its states, never run as
// a state of another machine, so its own OnStart, OnEnd, OnSuspend and OnResume are not supported.
#include <string>

#include "game/actors/not_implemented_error.h"
#include "game/actors/state_type.h"

namespace game {

template <class Base>
class StateContainer : public Base {
 public:
  using Result = typename Base::Result;

  Result OnStart() override { Unsupported("OnStart"); }
  Result OnEnd() override { Unsupported("OnEnd"); }
  Result OnSuspend() override { Unsupported("OnSuspend"); }
  Result OnResume() override { Unsupported("OnResume"); }

 private:
  [[noreturn]] void Unsupported(const char* step) const {
    throw NotImplementedError(StateTypeName(TypeOf(*this)) + "." + step);
  }
};

}  // namespace game
