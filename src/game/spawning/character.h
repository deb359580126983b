#pragma once
// Character: a settings asset (a JSON file under assets/) naming what a trigger-driven spawn
// director creates: the character's template, the template of its overhead display and the template
// of an effect shown where it appears (either of the last two may be left out). Model is kept for
// the editor; nothing reads it.
//
//   {"prefab": {"asset": "Templates/Characters/Defender.json"}, "hud": {"asset": "Templates/X.json"},
//    "spawnEffect": {"asset": "Templates/Puff.json"}}
//
// The template is either a body whose root carries a PlayerControl or a character description
// (its root carries a CharacterContainer), which the director's character factory builds a body from.
#include <string>

#include "game/spawning/spawn_chain_nodes.h"
#include "platform/core/data_asset.h"

namespace game {

struct Character : engine::DataAsset {
  SpawnTemplate spawnEffect;
  SpawnTemplate prefab;
  SpawnTemplate hud;
  std::string Model;

  void Read(engine::FieldReader& f) override;
};

}  // namespace game
