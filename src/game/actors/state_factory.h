#pragma once
// StateFactory<S>: the factory of one state class, bound in every actor scope. Create() makes a
// new S on a new engine object (named after the class) under the actor's object, injected from
// the actor's container. Every state class names its factory:
//
//   class IdleAction : public ActorAction {
//    public:
//     using Factory = StateFactory<IdleAction>;
//     ...
//   };
#include "game/actors/state_type.h"
#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/di/factory.h"
#include "platform/di/injection.h"

namespace game {

template <class S>
class StateFactory : public engine::di::Factory<S> {
 public:
  explicit StateFactory(engine::di::Container& scope) : _scope(&scope) {}

  S* Create() override {
    engine::GameObject* context = _scope->contextObject();
    engine::GameObject* object =
        engine::GameObject::Create(StateTypeName(TypeOf<S>()), context ? &context->transform() : nullptr);
    if (&engine::di::ContainerFor(*object) != _scope) object->container = _scope;
    return object->AddComponent<S>();
  }

 private:
  engine::di::Container* _scope;
};

}  // namespace game
