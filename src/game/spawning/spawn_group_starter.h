#pragma once
// SpawnGroupStarter: a developer script for test scenes: invokes a spawn group (its spawn actors'
// directors arm themselves) a given number of seconds of game time after its first frame. Nothing
// in the soccer flow starts the trigger-driven chain; a scene that wants it uses this or calls
// Invoke itself.
//
// Scene fields: "group": {"ref": id} (an object carrying a SpawnActorsGroup), "delay": seconds.
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace game {

class SpawnGroupStarter : public engine::Component {
 public:
  engine::GameObject* group = nullptr;
  float delay = 0.2f;

  void OnFirstFrame() override;

 private:
  engine::Routine StartLater();
};

}  // namespace game
