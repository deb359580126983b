#pragma once
// Transition<T>: what a state returns to switch its machine to the state stored under `type`.
// T names the family (ActorAction or ActorBehaviour), so a transition of one family cannot be
// handed to a machine of the other.
//
//   return ChangeTo<ActorAction>(TypeOf<PassActionLeft>(), "pass to the left");
//
// The kinds ChangeTo, SuspendFor and Done tell the machine how to switch; a plain Transition (or
// any other kind) is ignored. A transition is a small value (a type identity, a kind and a view of
// its reason text) returned by value, so returning one costs no heap allocation of its own; only
// the reason's log line, written when the transition is created, allocates. The reason is a
// fixed text (a string literal), which is what keeps the view valid.
#include <cstddef>
#include <optional>
#include <string_view>

#include "game/actors/state_type.h"
#include "platform/core/log.h"

namespace game {

enum class TransitionKind { Other, ChangeTo, SuspendFor, Done };

template <class T>
class Transition {
 public:
  template <size_t N>
  Transition(StateType type, const char (&reason)[N]) : Transition(TransitionKind::Other, type, reason) {}

  StateType type;
  std::string_view reason;
  TransitionKind kind() const { return _kind; }

 protected:
  template <size_t N>
  Transition(TransitionKind kind, StateType type, const char (&reason)[N])
      : type(type), reason(reason), _kind(kind) {
    engine::Debug::Log(this->reason);
  }

 private:
  TransitionKind _kind;
};

// "Transition or none": what OnStart, OnEnd, OnSuspend, OnResume and Tick return.
template <class T>
using TransitionOrNone = std::optional<Transition<T>>;

// Switch to `type`.
template <class T>
class ChangeTo : public Transition<T> {
 public:
  template <size_t N>
  ChangeTo(StateType type, const char (&reason)[N]) : Transition<T>(TransitionKind::ChangeTo, type, reason) {}
};

// Put the current state on the suspended stack, then switch to `type`.
template <class T>
class SuspendFor : public Transition<T> {
 public:
  template <size_t N>
  SuspendFor(StateType type, const char (&reason)[N])
      : Transition<T>(TransitionKind::SuspendFor, type, reason) {}
};

// The current state is finished: switch to `type`.
template <class T>
class Done : public Transition<T> {
 public:
  template <size_t N>
  Done(StateType type, const char (&reason)[N]) : Transition<T>(TransitionKind::Done, type, reason) {}
};

}  // namespace game
