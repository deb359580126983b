/*
 * Notes a body's description and pool on spawning; despawning clears the description but keeps the
 * pool pointer.
 */
#include "soccer/actors/player_control.h"

namespace game {

void PlayerControl::OnSpawned(CharacterContainer* container, engine::di::IMemoryPool& pool) {
  _characterContainer = container;
  _pool = &pool;
}

void PlayerControl::OnDespawned() {
  _characterContainer = nullptr;
}

}  // namespace game
