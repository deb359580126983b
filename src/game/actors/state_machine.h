#pragma once
// StateMachine<T>: a state of the family T that may hold states of its own, one of them current.
// Every intention, behaviour and action is one, and so are the two containers at the roots.
//
// Each state is a component on an engine object of its own; only the current state's object is
// active (AddAction deactivates a state's object, a switch deactivates the old and activates the
// new). Tick runs one frame: with no current state it starts the first state added, then it ticks
// the current state and applies the transition that returns (see Tick and MakeTransition below).
// A Tick that returns no transition does no allocation and no lookup.
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "game/actors/i_action.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace game {

template <class T>
class StateMachine : public engine::Component, public IAction<T> {
 public:
  using State = StateMachine<T>;
  struct Entry {
    StateType type;
    engine::Handle<State> state;
  };

  // Raised after a completed switch, with the new current state.
  engine::Event<State&> OnBehaviourChanged;
  // Raised after a switch made by Tick: by a Done, a SuspendFor, a ChangeTo transition.
  engine::Event<> PropagateOnEnd;
  engine::Event<> PropogateOnSuspendFor;
  engine::Event<> PropogateOnResume;  // no switch raises it
  engine::Event<> PropogateOnStart;

  // The last transition returned by an OnEnd or OnStart during a switch.
  TransitionOrNone<T> nextBehaviour;

  ~StateMachine() override {
    if (State* machine = _currentIn.get(); machine && machine->_currentAction == this)
      machine->_currentAction = nullptr;
  }

  // The states in the order they were first added (a replaced state keeps its place).
  const std::vector<Entry>& AvailableAction() const { return _availableAction; }
  // The state stored under a class, or nullptr.
  State* FindAction(StateType type) const {
    auto it = _index.find(type);
    return it == _index.end() ? nullptr : _availableAction[it->second].state.get();
  }
  const std::vector<engine::Handle<State>>& SuspendedActionStack() const { return _suspendedActionStack; }
  State* CurrentAction() const { return _currentAction; }
  void SetCurrentAction(State* state) {
    if (_currentAction) _currentAction->_currentIn = nullptr;
    _currentAction = state;
    if (state) state->_currentIn = this;
  }

  // Deactivates the state's object and stores the state under `type`, replacing any state stored
  // there before (the current state is left as it is).
  virtual void AddAction(StateType type, State* state) {
    state->gameObject().SetActive(false);
    auto [it, added] = _index.try_emplace(type, _availableAction.size());
    if (added) {
      _availableAction.push_back({type, state});
    } else {
      _availableAction[it->second].state = state;
    }
  }
  template <class S>
  S* AddAction(S* state) {
    AddAction(TypeOf<S>(), state);
    return state;
  }

  // One frame. Always returns none: a machine never hands a transition to its parent.
  //   1. no states: nothing;
  //   2. no current state (none yet, or destroyed): the first live state in insertion order
  //      becomes current, its object active, and its OnStart runs (its transition is ignored);
  //   3. the current state's Tick; no transition, or one to the current state's class: done;
  //   4. ChangeTo: MakeTransition, then PropogateOnStart; SuspendFor: push the current state on
  //      the suspended stack, MakeTransition, then PropogateOnSuspendFor; Done: MakeTransition,
  //      then PropagateOnEnd; any other kind: nothing.
  TransitionOrNone<T> Tick() override {
    if (_availableAction.empty()) return std::nullopt;
    State* current = _currentAction;
    if (!current && !(current = StartFirstState())) return std::nullopt;
    TransitionOrNone<T> transition = current->Tick();
    if (transition) Apply(*transition, *current);
    return std::nullopt;
  }

  // Switches the current state to the one stored under `type`:
  //   1. logs "MakeTransition: from <current> to <type>";
  //   2. the current state's OnEnd; a transition it returns to another class (neither the current
  //      state's nor `type`) redirects the switch there, from step 1, and is returned;
  //   3. no state under `type`: std::invalid_argument "try get: <type> Null" (the current state has
  //      had its OnEnd and stays current);
  //   4. the current state's object inactive, the new state current, its object active, its
  //      OnStart; a transition it returns to another class redirects the switch there (from
  //      step 1) and is returned;
  //   5. OnBehaviourChanged with the new state; returns none.
  // A chain of more than kMaxRedirects redirects (states that keep sending each other on) throws
  // std::runtime_error instead of recursing without end.
  TransitionOrNone<T> MakeTransition(StateType type) { return Switch(type, 0); }

  static constexpr int kMaxRedirects = 16;

 private:
  // The steps of Tick that run only when something changes, out of line so that a tick that
  // changes nothing stays a short call.
  [[gnu::noinline]] State* StartFirstState() {
    for (const Entry& e : _availableAction) {
      if (State* first = e.state.get()) {
        SetCurrentAction(first);
        first->gameObject().SetActive(true);
        (void)first->OnStart();
        return first;
      }
    }
    return nullptr;
  }

  [[gnu::noinline]] void Apply(const Transition<T>& transition, State& current) {
    if (transition.type == TypeOf(current)) return;
    switch (transition.kind()) {
      case TransitionKind::ChangeTo:
        MakeTransition(transition.type);
        PropogateOnStart.Invoke();
        break;
      case TransitionKind::SuspendFor:
        _suspendedActionStack.emplace_back(&current);
        MakeTransition(transition.type);
        PropogateOnSuspendFor.Invoke();
        break;
      case TransitionKind::Done:
        MakeTransition(transition.type);
        PropagateOnEnd.Invoke();
        break;
      case TransitionKind::Other:
        break;
    }
  }

  TransitionOrNone<T> Switch(StateType type, int redirects) {
    if (redirects > kMaxRedirects)
      throw std::runtime_error(
          engine::Format("MakeTransition: more than {0} redirects from OnStart or OnEnd, the last to {1}",
                         kMaxRedirects, StateTypeName(type)));
    State* current = _currentAction;
    engine::Debug::Log(engine::Format("MakeTransition: from {0} to {1}",
                                      current ? StateTypeName(TypeOf(*current)) : std::string("None"),
                                      StateTypeName(type)));
    if (current) {
      nextBehaviour = current->OnEnd();
      if (nextBehaviour && nextBehaviour->type != TypeOf(*current) && nextBehaviour->type != type) {
        Transition<T> redirect = *nextBehaviour;
        Switch(redirect.type, redirects + 1);
        return redirect;
      }
    }
    State* next = FindAction(type);
    if (!next) throw std::invalid_argument(engine::Format("try get: {0} Null", StateTypeName(type)));
    if (current) current->gameObject().SetActive(false);
    SetCurrentAction(next);
    next->gameObject().SetActive(true);
    nextBehaviour = next->OnStart();
    if (nextBehaviour && nextBehaviour->type != TypeOf(*next)) {
      Transition<T> redirect = *nextBehaviour;
      Switch(redirect.type, redirects + 1);
      return redirect;
    }
    OnBehaviourChanged.Invoke(*next);
    return std::nullopt;
  }

  std::vector<Entry> _availableAction;
  std::unordered_map<StateType, size_t> _index;
  std::vector<engine::Handle<State>> _suspendedActionStack;
  // The current state is kept as a plain pointer, read every tick without a liveness check: a
  // state being destroyed takes itself out of the machine it is current in (see the destructor).
  State* _currentAction = nullptr;
  engine::Handle<State> _currentIn;  // the machine in which this state is current
};

}  // namespace game
