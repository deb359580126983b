/*
 * Checks when a gate brings in its opponents and when it counts itself done, for a director that
 * brings them close together and one that waits for a death. Gate builds the spawn object, Body
 * makes the hero or a stranger, and a test arms the gate with Invoke, moves a body inside with
 * Enter and lets RunUntil step the frames. RunUntil compares the players manager's enemies with
 * the appeared list and so gives each opponent a time. Deaths are raised by hand through Kill. The
 * component type has to be registered before the prefab that names it is used, which SetUp takes
 * care of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/spawning/area_spawn_actor.h"
#include "game/spawning/point_locator.h"
#include "game/spawning/spawn_all_at_once_director.h"
#include "game/spawning/spawn_over_time_director.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::IPlayerControl;
using game::PlayerControl;

// Frame length of these tests, and also the unit of their tolerances: an appearance is only
// noticed at the end of a frame, so a measured gap can be a whole step off.
constexpr float kStep = 0.02f;

// A wave on a gate: an area spawn actor with a point locator and one director, whose object is a
// trigger box around the origin. A registry holds the main player; creations are timed per frame.
class WaveTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().registry().Register<PlayerControl>("PlayerControl");
    WriteAsset("Templates/Grunt.json",
               R"({"object": {"name": "Grunt", "components": [{"type": "PlayerControl"}]}})");
    WriteAsset("Templates/Hud.json", R"({"object": {"name": "Hud"}})");
    grunt = engine::Prefab::Load(engine().AssetPath("Templates/Grunt.json"));
    hud = engine::Prefab::Load(engine().AssetPath("Templates/Hud.json"));
    players = GameObject::Create("Players")->AddComponent<game::PlayersManager>();
    canvas = GameObject::Create("HUDCanvasComposition");
  }

  template <class TDirector>
  TDirector* Gate(int characters) {
    // The object stays inactive while it is put together, so its components first become active
    // with the trigger sized and the character list filled. The 4-unit box sits at z = 20 and
    // reaches from 18 to 22, well clear of bodies waiting at the origin.
    auto* o = GameObject::Create("Gate");
    o->SetActive(false);
    o->transform().SetPosition({0, 0, 20});
    o->AddComponent<game::PointLocator>();
    gate = o->AddComponent<game::AreaSpawnActor>();
    auto* trigger = o->AddComponent<engine::BoxCollider>();
    trigger->SetSize({4, 4, 4});
    trigger->SetIsTrigger(true);
    auto* director = o->AddComponent<TDirector>();
    auto grunts = std::make_shared<game::Character>();
    grunts->prefab = grunt;
    grunts->hud = hud;
    // The entries share one Character record, so a wave of two is the same grunt and display
    // listed twice.
    for (int k = 0; k < characters; ++k) director->spawnCharacters.push_back(grunts);
    o->SetActive(true);
    return director;
  }
  // A body with a PlayerControl, away from the gate; registered as the main player when asked.
  PlayerControl* Body(const char* name, bool mainPlayer) {
    auto* o = GameObject::Create(name);
    o->transform().SetPosition({0, 0, 0});
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    auto* control = o->AddComponent<PlayerControl>();
    if (mainPlayer) players->mainPlayer.push_back(control);
    return control;
  }
  static void Enter(PlayerControl* body) { body->transform().SetPosition({0, 0, 20}); }
  // Steps one physics step per frame until game time t, noting when each opponent appeared.
  void RunUntil(float t) {
    // The small slack stops rounding in the summed frame times from adding an extra frame. Times
    // are taken by comparing list sizes, which works because opponents stay in enemies after they
    // die; two that came in one frame would get the same time.
    while (engine::Time::time() < t - 1e-6f) {
      Frames(1, kStep);
      while (appeared.size() < players->enemies.size()) appeared.push_back(engine::Time::time());
    }
  }
  // Raises the death event directly, so a test decides the moment of death without any fighting.
  static void Kill(IPlayerControl* c) { c->PlayerDiedEvent.Invoke(c); }

  std::shared_ptr<const engine::Prefab> grunt, hud;
  game::PlayersManager* players = nullptr;
  GameObject* canvas = nullptr;
  game::AreaSpawnActor* gate = nullptr;
  std::vector<float> appeared;
};

TEST_F(WaveTest, AllAtOnceComesInAStepAndAFifthApartAndEndsWhenAllHaveDied) {
  auto* director = Gate<game::SpawnAllAtOnceDirector>(2);
  PlayerControl* hero = Body("Hero", true);
  gate->Invoke();
  // A frame passes with the hero still outside: the gate is armed, but nobody has set it off.
  Frames(1, kStep);
  EXPECT_TRUE(director->invoked);
  Enter(hero);
  const float entered = engine::Time::time();
  RunUntil(entered + 1.0f);

  ASSERT_EQ(players->enemies.size(), 2u);
  ASSERT_EQ(appeared.size(), 2u);
  EXPECT_NEAR(appeared[1] - appeared[0], kStep + game::SpawnAllAtOnceDirector::kInterval, kStep + 1e-4f);
  EXPECT_FALSE(director->invoked);
  EXPECT_EQ(canvas->transform().childCount(), 2);  // an overhead display each
  EXPECT_EQ(players->enemies[0]->transform().position(), glm::vec3(0, 0, 20));

  Kill(players->enemies[0]);
  RunUntil(entered + 1.5f);
  // One of two is dead, so the wave is still open; it is done only after the second death.
  EXPECT_FALSE(director->done);
  Kill(players->enemies[1]);
  RunUntil(entered + 1.6f);
  EXPECT_TRUE(director->done);
}

TEST_F(WaveTest, AnotherBodyFirstDisarmsTheWave) {
  auto* director = Gate<game::SpawnAllAtOnceDirector>(1);
  PlayerControl* hero = Body("Hero", true);
  PlayerControl* stranger = Body("Stranger", false);
  gate->Invoke();
  Enter(stranger);
  // The stranger uses up the arming, which is why the hero entering afterwards brings nobody.
  RunUntil(0.5f);
  EXPECT_FALSE(director->invoked);
  Enter(hero);
  RunUntil(1.0f);
  EXPECT_TRUE(players->enemies.empty());

  gate->Invoke();  // armed again: the hero, staying in the trigger, brings the wave in
  RunUntil(1.2f);
  EXPECT_EQ(players->enemies.size(), 1u);
}

TEST_F(WaveTest, OverTimeWaitsForTheFirstDeathThenBringsOneASecond) {
  auto* director = Gate<game::SpawnOverTimeDirector>(3);
  PlayerControl* hero = Body("Hero", true);
  gate->Invoke();
  Enter(hero);
  RunUntil(3.0f);
  ASSERT_EQ(players->enemies.size(), 1u) << "the second waits for the first to die";
  Kill(players->enemies[0]);
  const float died = engine::Time::time();
  RunUntil(died + 5.0f);
  ASSERT_EQ(appeared.size(), 3u);
  EXPECT_NEAR(appeared[1] - died, game::SpawnOverTimeDirector::kDelayAfterDeath, kStep + 1e-4f);
  // The third follows the second by the same delay although the second is still alive: only the
  // first death is waited for. For the same reason done is already true below with two opponents
  // living, unlike in the all-at-once wave.
  EXPECT_NEAR(appeared[2] - appeared[1], game::SpawnOverTimeDirector::kDelayAfterDeath, kStep + 1e-4f);
  EXPECT_TRUE(director->done);
  EXPECT_EQ(canvas->transform().childCount(), 3);
}

}  // namespace
