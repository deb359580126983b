#pragma once
// SpawnTest: an engine with the spawning components registered and both character factories bound
// in the application scope, over pools that build a bare character body on a new object. Each
// creation is recorded with its description and the game time it happened at.
#include <memory>
#include <string>
#include <vector>

#include "game/actors/character_container.h"
#include "game/actors/player_control.h"
#include "game/spawning/spawning_components.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

namespace spawn_test {

struct Creation {
  std::string side;         // "player" or "npc"
  std::string description;  // the description object's name
  float time;
  game::PlayerControl* character;
};

// A factory of the given kind over a pool of bare bodies that records what it makes.
template <class TFactory, class TPool>
class RecordingFactory : public TFactory {
 public:
  RecordingFactory(TPool& pool, std::string side, std::vector<Creation>& log)
      : TFactory(pool), _side(std::move(side)), _log(&log) {}
  game::PlayerControl* Create(game::CharacterContainer* description) override {
    game::PlayerControl* made = TFactory::Create(description);
    _log->push_back({_side, description->gameObject().name, engine::Time::time(), made});
    return made;
  }

 private:
  std::string _side;
  std::vector<Creation>* _log;
};

class SpawnTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterSpawningComponents(engine().registry());
    // A body gets a rigid body when spawned; with no ground here it stays where it is placed.
    engine::Physics::SetGravity(glm::vec3(0.0f));
    auto build = [] { return engine::GameObject::Create("Body")->AddComponent<game::PlayerControl>(); };
    engine::di::Container& root = engine().rootContainer();
    auto* players = root.BindOwned(std::make_unique<game::PlayerControlFooPool>(build, 0));
    auto* npcs = root.BindOwned(std::make_unique<game::NPCFooPool>(build, 0));
    using PlayerFactory = RecordingFactory<game::PlayerControl::Factory, game::PlayerControlFooPool>;
    using NPCFactory = RecordingFactory<game::PlayerControl::NPCFactory, game::NPCFooPool>;
    root.BindOwned<PlayerFactory, game::PlayerControl::Factory>(
        std::make_unique<PlayerFactory>(*players, "player", created));
    root.BindOwned<NPCFactory, game::PlayerControl::NPCFactory>(
        std::make_unique<NPCFactory>(*npcs, "npc", created));
    descriptions = engine::GameObject::Create("Descriptions");
    descriptions->SetActive(false);
  }

  // A description object (a CharacterContainer) named name.
  game::CharacterContainer* Description(const std::string& name) {
    return engine::GameObject::Create(name, &descriptions->transform())
        ->AddComponent<game::CharacterContainer>();
  }
  // Runs frames of 1/60 s until game time t.
  void RunUntil(float t) {
    while (engine::Time::time() < t - 1e-6f) Frames(1);
  }

  std::vector<Creation> created;
  engine::GameObject* descriptions = nullptr;
};

}  // namespace spawn_test
