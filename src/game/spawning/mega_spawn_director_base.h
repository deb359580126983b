#pragma once
// MegaSpawnDirectorBase: what every spawn director shares: its output stream of requests, its
// callback status (NoCallback until an answer is recorded) and the first request, made when its
// first frame begins (by then every spawn actor of the scene has subscribed).
//
// A derived director says what it asks for (Request) and what it does with an answer
// (ComputeCallback); Finish completes and disposes the output once its work is done.
#include "game/spawning/i_mega_spawn_director.h"
#include "platform/core/component.h"
#include "platform/rx/subject.h"

namespace game {

class MegaSpawnDirectorBase : public engine::Component, public IMegaSpawnDirector {
 public:
  SpawnActorCallbackStatus CallbackStatus() const override { return _callbackStatus; }
  void SetCallbackStatus(SpawnActorCallbackStatus status) override { _callbackStatus = status; }
  engine::rx::Observable<MegaSpawnRequest> Output() const override { return _output.AsObservable(); }
  // Throws std::logic_error once the output has been disposed.
  void Compute() override;
  engine::GameObject& gameObject() const override { return Component::gameObject(); }

  void OnFirstFrame() override { Compute(); }

  bool finished() const { return _output.disposed(); }

 protected:
  virtual MegaSpawnRequest Request() const = 0;
  void Finish();

  // The request of the soccer directors: a 1 m box, and a mask that selects no layer (the numeric
  // index of the layer "Default", 0), so any place the locator offers is free.
  static MegaSpawnRequest CharacterRequest();

  engine::rx::Subject<MegaSpawnRequest> _output;
  SpawnActorCallbackStatus _callbackStatus = SpawnActorCallbackStatus::NoCallback;
};

}  // namespace game
