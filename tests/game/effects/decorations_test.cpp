/*
 * Runs two scene decorations inside the engine: confetti objects that a goal switches on, and an
 * object that circles a pivot.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/effects/decorations.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, AGoalSwitchesOnEveryConfettiObjectAndASecondGoalChangesNothing) {
  auto* rules = engine::GameObject::Create("Rules")->AddComponent<game::SoccerController>();
  // The container is the one link the test sets up between the rules and the confetti, so the
  // binding is made before the level becomes active.
  engine().rootContainer().BindInstance(rules);
  engine::GameObject* level = engine::GameObject::Create("Confetti");
  // The level stays inactive while its list is filled, so the component wakes with both cannons in
  // place.
  level->SetActive(false);
  auto* confetti = level->AddComponent<game::ConfettiWinObject>();
  for (const char* name : {"Left", "Right"}) {
    engine::GameObject* cannon = engine::GameObject::Create(name, &level->transform());
    cannon->SetActive(false);
    confetti->confetti.push_back(cannon);
  }
  level->SetActive(true);
  Frames(1);
  EXPECT_FALSE(confetti->confetti[0]->activeSelf());
  rules->Goal.Invoke();
  EXPECT_TRUE(confetti->confetti[0]->activeSelf());
  EXPECT_TRUE(confetti->confetti[1]->activeSelf());
  rules->Goal.Invoke();
  EXPECT_TRUE(confetti->confetti[1]->activeSelf());
}

TEST_F(EngineTest, SpinPivotCirclesItsPivotOnceEveryFourSecondsAtNinetyDegreesASecond) {
  engine::GameObject* pivot = engine::GameObject::Create("Pivot");
  pivot->transform().SetPosition({1, 0, 0});
  engine::GameObject* o = engine::GameObject::Create("Spinner");
  o->transform().SetPosition({3, 0, 0});
  auto* spin = o->AddComponent<game::SpinPivot>();
  spin->pivot = &pivot->transform();
  Frames(60);  // a second: a quarter turn
  EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(1, 0, 0)), 2.0f, 1e-3f);
  // A frame turns 90 / 60 = 1.5 degrees, about 0.052 units at radius 2. The tolerance of 0.05
  // therefore catches even one frame too many or too few.
  EXPECT_NEAR(o->transform().position().x, 1.0f, 0.05f);
  Frames(180);  // back where it started
  EXPECT_NEAR(glm::distance(o->transform().position(), glm::vec3(3, 0, 0)), 0.0f, 0.05f);
}

}  // namespace
