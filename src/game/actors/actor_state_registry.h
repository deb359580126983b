#pragma once
// ActorStateRegistry: the state classes every actor scope gets a factory for. The game's states
// are written outside this folder; each is registered once at start-up with one line:
//
//   ActorStateRegistry::Get().Add<IdleAction>();
//   ActorStateRegistry::Get().AddIntention<ScoreGoalIntention>(IntentionRole::ScoreGoal);
//
// BindActions (run by both actor installers) then binds S::Factory for every registered S, plus
// one IntentionFactory per role, from which the actors create their intention. Registering a
// class again replaces its entry, so registration may run once per engine.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/actors/action_state_machine.h"
#include "game/actors/intentional_state_machine.h"
#include "game/actors/state_factory.h"
#include "game/actors/state_type.h"
#include "platform/di/container.h"

namespace game {

// The intentions an actor may install: the player's side scores goals; a regular opponent stops
// the attacker; the goalkeeper keeps the goal.
enum class IntentionRole { ScoreGoal, TerminatePlayer, GoalKeeper };

// The factory of an intention, with the class the intention is stored under.
class IntentionFactoryBase : public engine::di::Factory<ActorIntention> {
 public:
  IntentionFactoryBase(StateType type, std::function<ActorIntention*()> create)
      : engine::di::Factory<ActorIntention>(std::move(create)), _type(type) {}
  StateType type() const { return _type; }

 private:
  StateType _type;
};

// The factory of the intention that plays role R, bound in every actor scope whose registry has one.
template <IntentionRole R>
class IntentionFactory : public IntentionFactoryBase {
 public:
  using IntentionFactoryBase::IntentionFactoryBase;
};

class ActorStateRegistry {
 public:
  static ActorStateRegistry& Get();

  template <class S>
  void Add() {
    static_assert(std::is_base_of_v<StateFactory<S>, typename S::Factory>,
                  "a state class names its own factory: using Factory = StateFactory<ThisClass>;");
    Put(TypeOf<S>(), [](engine::di::Container& c) { c.BindOwned(std::make_unique<typename S::Factory>(c)); });
  }

  template <class S>
  void AddIntention(IntentionRole role) {
    static_assert(std::is_base_of_v<ActorIntention, S>);
    Add<S>();
    switch (role) {
      case IntentionRole::ScoreGoal:
        return PutRole<IntentionRole::ScoreGoal, S>();
      case IntentionRole::TerminatePlayer:
        return PutRole<IntentionRole::TerminatePlayer, S>();
      case IntentionRole::GoalKeeper:
        return PutRole<IntentionRole::GoalKeeper, S>();
    }
  }

  bool Has(StateType type) const;
  // Binds the factories of every registered state class in an actor's container, in
  // registration order, the two containers' first.
  void BindActions(engine::di::Container& container) const;

 private:
  using Binder = std::function<void(engine::di::Container&)>;
  ActorStateRegistry();
  void Put(StateType type, Binder binder);
  void PutRole(IntentionRole role, Binder binder);

  template <IntentionRole R, class S>
  void PutRole() {
    PutRole(R, [](engine::di::Container& c) {
      c.BindOwned(std::make_unique<IntentionFactory<R>>(
          TypeOf<S>(), [&c]() -> ActorIntention* { return c.Resolve<typename S::Factory>()->Create(); }));
    });
  }

  std::vector<std::pair<StateType, Binder>> _states;
  Binder _roles[3];
};

// The factories of the actor scope: ActorStateRegistry::Get().BindActions(container).
void BindActions(engine::di::Container& container);

}  // namespace game
