#pragma once
// IAction<T>: the contract of every state of the family T: the six actor components it acts
// through (filled by the actor's container when the state is created, the same six for every
// state of a character) and the five steps the machine calls.
#include "game/actors/transition.h"

namespace game {

class IActor;
class IActorLocomotion;
class IActorBody;
class IActorVision;
class IActorNavigation;
class IActorArmoury;

template <class T>
class IAction {
 public:
  virtual ~IAction() = default;

  virtual IActor* actor() const = 0;
  virtual void SetActor(IActor* actor) = 0;
  virtual IActorLocomotion* actorLocomotion() const = 0;
  virtual void SetActorLocomotion(IActorLocomotion* locomotion) = 0;
  virtual IActorBody* actorBody() const = 0;
  virtual void SetActorBody(IActorBody* body) = 0;
  virtual IActorVision* actorVision() const = 0;
  virtual void SetActorVision(IActorVision* vision) = 0;
  virtual IActorNavigation* actorNavigation() const = 0;
  virtual void SetActorNavigation(IActorNavigation* navigation) = 0;
  virtual IActorArmoury* actorArmoury() const = 0;
  virtual void SetActorArmoury(IActorArmoury* armoury) = 0;

  // The state becomes current.
  virtual TransitionOrNone<T> OnStart() = 0;
  // The state stops being current.
  virtual TransitionOrNone<T> OnEnd() = 0;
  virtual TransitionOrNone<T> OnSuspend() = 0;
  virtual TransitionOrNone<T> OnResume() = 0;
  // One frame of work while current.
  virtual TransitionOrNone<T> Tick() = 0;
};

}  // namespace game
