#pragma once
// ActorState<T>: what the state bases of both families share: the six actor components, taken
// from the actor's container when the state is created; Create<S>(), which makes another state of
// the same actor through its factory; and the defaults of a state's steps: OnStart and OnEnd do
// nothing unless overridden, OnSuspend and OnResume are not supported.
//
// A state that needs more services overrides Inject and calls its base's Inject first:
//   void Inject(engine::di::Container& c) override {
//     ActorAction::Inject(c);
//     _soccerController = c.TryResolve<SoccerController>();
//   }
//
// The six components are only named here: a state that calls one includes its interface's header.
#include "game/actors/not_implemented_error.h"
#include "game/actors/state_machine.h"
#include "platform/di/container.h"

namespace game {

class IActor;
class IActorArmoury;
class IActorBody;
class IActorLocomotion;
class IActorNavigation;
class IActorVision;

// The actor's components from its container, nullptr for those it has none of.
struct ActorComponents {
  IActor* actor = nullptr;
  IActorLocomotion* locomotion = nullptr;
  IActorBody* body = nullptr;
  IActorVision* vision = nullptr;
  IActorNavigation* navigation = nullptr;
  IActorArmoury* armoury = nullptr;

  static ActorComponents Resolve(const engine::di::Container& container);
};

template <class T>
class ActorState : public StateMachine<T> {
 public:
  using Result = TransitionOrNone<T>;

  Result OnStart() override { return std::nullopt; }
  Result OnEnd() override { return std::nullopt; }
  Result OnSuspend() override { throw NotImplementedError("OnSuspend"); }
  Result OnResume() override { throw NotImplementedError("OnResume"); }

  IActor* actor() const override { return _actor; }
  void SetActor(IActor* actor) override { _actor = actor; }
  IActorLocomotion* actorLocomotion() const override { return _actorLocomotion; }
  void SetActorLocomotion(IActorLocomotion* locomotion) override { _actorLocomotion = locomotion; }
  IActorBody* actorBody() const override { return _actorBody; }
  void SetActorBody(IActorBody* body) override { _actorBody = body; }
  IActorVision* actorVision() const override { return _actorVision; }
  void SetActorVision(IActorVision* vision) override { _actorVision = vision; }
  IActorNavigation* actorNavigation() const override { return _actorNavigation; }
  void SetActorNavigation(IActorNavigation* navigation) override { _actorNavigation = navigation; }
  IActorArmoury* actorArmoury() const override { return _actorArmoury; }
  void SetActorArmoury(IActorArmoury* armoury) override { _actorArmoury = armoury; }

  void Inject(engine::di::Container& container) override {
    _container = &container;
    const ActorComponents found = ActorComponents::Resolve(container);
    _actor = found.actor;
    _actorLocomotion = found.locomotion;
    _actorBody = found.body;
    _actorVision = found.vision;
    _actorNavigation = found.navigation;
    _actorArmoury = found.armoury;
  }

  // A new state S of this actor, made by S::Factory of the actor's container (inactive once
  // added to a machine). Throws engine::di::ResolveError when the actor has no such factory.
  template <class S>
  S* Create() const {
    if (!_container) throw engine::di::ResolveError("A state not created by its factory has no actor scope");
    return _container->Resolve<typename S::Factory>()->Create();
  }

 protected:
  IActor* _actor = nullptr;
  IActorLocomotion* _actorLocomotion = nullptr;
  IActorBody* _actorBody = nullptr;
  IActorVision* _actorVision = nullptr;
  IActorNavigation* _actorNavigation = nullptr;
  IActorArmoury* _actorArmoury = nullptr;
  engine::di::Container* _container = nullptr;
};

}  // namespace game
