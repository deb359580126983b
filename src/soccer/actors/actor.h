#pragma once
// Actor: the mind of a player-side character (its state tree runs here), and NNPCActor, the one of
// an opponent. This is the start of both: the pools spawn them for a body; the states come later.
#include "platform/core/component.h"
#include "platform/di/factory.h"

namespace game {

class IPlayerControl;

enum class NPCType { Regular = 0, Goalkeeper = 1 };

class Actor : public engine::Component {
 public:
  void OnSpawned(IPlayerControl* playerControl, engine::di::IMemoryPool& pool) {
    _playerControl = playerControl;
    _pool = &pool;
  }
  void OnDespawned() { _playerControl = nullptr; }
  IPlayerControl* playerControl() const { return _playerControl; }

  class Factory : public engine::di::PooledFactory<Actor, IPlayerControl*> {
   public:
    using PooledFactory::PooledFactory;
  };

 protected:
  IPlayerControl* _playerControl = nullptr;
  engine::di::IMemoryPool* _pool = nullptr;
};

class ActorFooPool : public engine::di::MemoryPool<Actor, IPlayerControl*> {
 public:
  using MemoryPool::MemoryPool;
};

class NNPCActor : public engine::Component {
 public:
  void OnSpawned(IPlayerControl* playerControl, NPCType npcType, engine::di::IMemoryPool& pool) {
    _playerControl = playerControl;
    _npcType = npcType;
    _pool = &pool;
  }
  void OnDespawned() { _playerControl = nullptr; }
  IPlayerControl* playerControl() const { return _playerControl; }
  NPCType npcType() const { return _npcType; }

  class NPSFactory : public engine::di::PooledFactory<NNPCActor, IPlayerControl*, NPCType> {
   public:
    using PooledFactory::PooledFactory;
  };

 private:
  IPlayerControl* _playerControl = nullptr;
  NPCType _npcType = NPCType::Regular;
  engine::di::IMemoryPool* _pool = nullptr;
};

class NPCActorFooPool : public engine::di::MemoryPool<NNPCActor, IPlayerControl*, NPCType> {
 public:
  using MemoryPool::MemoryPool;
};

}  // namespace game
