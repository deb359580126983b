#pragma once
// IMegaSpawnDirector: knows what to create. It pushes spawn requests into its Output stream, one at
// a time; its spawn actor answers each through ComputeCallback. When everything is made, the
// director completes and disposes Output (and accepts no further requests).
#include "game/spawning/spawn_request.h"
#include "platform/rx/observable.h"

namespace engine {
class GameObject;
}

namespace game {

class IMegaSpawnDirector {
 public:
  virtual ~IMegaSpawnDirector() = default;

  virtual SpawnActorCallbackStatus CallbackStatus() const = 0;
  virtual void SetCallbackStatus(SpawnActorCallbackStatus status) = 0;
  virtual engine::rx::Observable<MegaSpawnRequest> Output() const = 0;
  // Pushes one new request into Output.
  virtual void Compute() = 0;
  virtual void ComputeCallback(const SpawnActorCallback& callback) = 0;
  virtual engine::GameObject& gameObject() const = 0;
};

}  // namespace game
