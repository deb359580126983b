#pragma once
// PlayerControl: the body of a character, built by the pooled factories of the combat scene.
// This is the start of the class: the pools spawn and park it; the characters fill it in.
#include "platform/core/component.h"
#include "platform/di/factory.h"
#include "soccer/actors/i_player_control.h"

namespace game {

class CharacterContainer;

class PlayerControl : public engine::Component, public IPlayerControl {
 public:
  engine::Transform& transform() const override { return Component::transform(); }

  void OnSpawned(CharacterContainer* container, engine::di::IMemoryPool& pool);
  void OnDespawned();

  CharacterContainer* characterContainer() const { return _characterContainer; }
  engine::di::IMemoryPool* pool() const { return _pool; }

  // Player side and opponents: two factories over two pools of the same product.
  class Factory : public engine::di::PooledFactory<PlayerControl, CharacterContainer*> {
   public:
    using PooledFactory::PooledFactory;
  };
  class NPCFactory : public engine::di::PooledFactory<PlayerControl, CharacterContainer*> {
   public:
    using PooledFactory::PooledFactory;
  };

 private:
  CharacterContainer* _characterContainer = nullptr;
  engine::di::IMemoryPool* _pool = nullptr;
};

class PlayerControlFooPool : public engine::di::MemoryPool<PlayerControl, CharacterContainer*> {
 public:
  using MemoryPool::MemoryPool;
};
class NPCFooPool : public engine::di::MemoryPool<PlayerControl, CharacterContainer*> {
 public:
  using MemoryPool::MemoryPool;
};

}  // namespace game
