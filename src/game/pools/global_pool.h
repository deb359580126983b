#pragma once
// GlobalPool: the scene-wide pool object callers use as their default. Instance() returns the one
// remembered, else the first GlobalPool among the loaded scenes, else a new object "GlobalPool"
// carrying a new GlobalPool. Calls made with its object pool only when that object also carries a
// PoolManager (a scene may place one with it); otherwise they make plain copies. A remembered
// instance whose object was destroyed is replaced at the next call.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class PoolManager;

class GlobalPool : public engine::Component {
 public:
  static GlobalPool* Instance();

  PoolManager* poolManager = nullptr;  // editor value; calls go through the pool object instead

 private:
  static engine::Handle<GlobalPool> _instance;
};

}  // namespace game
