#pragma once
// ActorBehaviour: the base of every behaviour (a phase of an intention: attack the goal, strike,
// lost the ball). A behaviour holds no states of its own: it owns an ActionStateMachine of actions,
// which its Tick ticks before returning. A behaviour's own switch goes in its Tick override:
//
//   Result Tick() override {
//     ActorBehaviour::Tick();  // the actions' frame
//     if (_ballLost) return ChangeTo<ActorBehaviour>(TypeOf<LostBallControlBehaviour>(), "ball lost");
//     return std::nullopt;
//   }
#include "game/actors/action_state_machine.h"
#include "game/actors/actor_state.h"
#include "platform/core/handle.h"

namespace game {

class ActorBehaviour : public ActorState<ActorBehaviour> {
 public:
  // Ticks the actions, then this machine itself (which holds no states, so it returns none).
  Result Tick() override {
    if (ActionStateMachine* actions = actionStateMachine.get()) actions->Tick();
    return ActorState<ActorBehaviour>::Tick();
  }

  // A fresh ActionStateMachine holding the given actions, each made by its factory, in this order
  // (the first is the starting action). It replaces the behaviour's earlier one, which is no longer
  // ticked; its objects stay as they are.
  template <class... Actions>
  ActionStateMachine* CreateActionStateMachine() {
    ActionStateMachine* machine = Create<ActionStateMachine>();
    (machine->AddAction(Create<Actions>()), ...);
    actionStateMachine = machine;
    return machine;
  }

  engine::Handle<ActionStateMachine> actionStateMachine;
};

}  // namespace game
