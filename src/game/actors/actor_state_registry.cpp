/*
 * Keeps one process-wide list of binders and replays it on each container given to BindActions.
 * Registering only stores a function, so a class added later is missing from containers already
 * bound.
 */
#include "game/actors/actor_state_registry.h"

namespace game {

ActorStateRegistry& ActorStateRegistry::Get() {
  static ActorStateRegistry registry;
  return registry;
}

ActorStateRegistry::ActorStateRegistry() {
  Add<ActionStateMachine>();
  Add<IntentionalStateMachine>();
}

void ActorStateRegistry::Put(StateType type, Binder binder) {
  for (auto& [t, b] : _states) {
    if (t == type) {
      // Replacing in place keeps the class's position in the binding order.
      b = std::move(binder);
      return;
    }
  }
  _states.emplace_back(type, std::move(binder));
}

void ActorStateRegistry::PutRole(IntentionRole role, Binder binder) {
  _roles[int(role)] = std::move(binder);
}

bool ActorStateRegistry::Has(StateType type) const {
  for (auto& [t, b] : _states)
    if (t == type) return true;
  return false;
}

void ActorStateRegistry::BindActions(engine::di::Container& container) const {
  for (auto& [type, bind] : _states) bind(container);
  // A role without an intention holds an empty function, which would throw if called.
  for (const Binder& bind : _roles)
    if (bind) bind(container);
}

void BindActions(engine::di::Container& container) {
  ActorStateRegistry::Get().BindActions(container);
}

}  // namespace game
