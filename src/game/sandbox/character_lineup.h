#pragma once
// CharacterLineup: a developer's showcase of the character templates. On its first frame it
// creates rows of a footballer, a defender and a goalkeeper side by side through the combat
// scope's two character factories: the first row idles, the next runs on the spot, and so on.
// Used by the sandbox scenes under Scenes/Sandbox/ and the characters bench.
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Prefab;
}

namespace game {

class CharacterContainer;
class PlayerControl;

class CharacterLineup : public engine::Component {
 public:
  std::shared_ptr<const engine::Prefab> footballer;
  std::shared_ptr<const engine::Prefab> defender;
  std::shared_ptr<const engine::Prefab> goalkeeper;
  float spacing = 1.6f;      // metres between neighbours
  float rowGap = 2.5f;       // metres from the idle row back to the running row
  float facingYaw = 180.0f;  // degrees; 180 faces -z
  int rows = 2;

  std::vector<PlayerControl*> created;  // in creation order, idle row first

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;

 private:
  CharacterContainer* Description(const std::shared_ptr<const engine::Prefab>& templ);

  engine::di::Container* _scope = nullptr;
};

}  // namespace game
