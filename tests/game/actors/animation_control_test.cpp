// The animation control bound to a model: what SetModel takes and refuses, the events a clip's
// "Die" raises and their order, the hit reaction on any health change.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/animation_control.h"
#include "game/actors/animation_event_handler.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using testing::ElementsAre;

class AnimationControlTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Written before any model is built, because Model loads this same path. The controller has
    // just the two triggers under test and no transitions, so nothing in it uses up a trigger once
    // set.
    WriteAsset("Animation/Test.controller.json", R"({
      "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
      "layers": [{"name": "Base Layer", "default": "Idle", "states": [{"name": "Idle"}]}]})");
    // The control stands on an object of its own and learns of a model only through SetModel.
    control = engine::GameObject::Create("Controls")->AddComponent<game::AnimationControl>();
  }
  // A model whose child "Body" carries the given parts.
  engine::GameObject* Model(bool aimIk, bool handler) {
    auto* model = engine::GameObject::Create("Striker");
    // The parts sit on a child, so a lookup confined to the model's root object would miss them.
    auto* body = engine::GameObject::Create("Body", &model->transform());
    body->AddComponent<engine::animation::Animator>()->SetController("Animation/Test.controller.json");
    if (aimIk) body->AddComponent<engine::animation::AimIK>();
    if (handler) body->AddComponent<game::AnimationEventHandler>();
    return model;
  }
  game::AnimationControl* control = nullptr;
};

TEST_F(AnimationControlTest, BindsToTheModelsPartsAndDisablesItsAimingSolver) {
  engine::GameObject* model = Model(true, true);
  control->SetModel(model);
  ASSERT_NE(control->Animator(), nullptr);
  EXPECT_EQ(control->Animator(), model->GetComponentInChildren<engine::animation::Animator>());
  ASSERT_NE(control->GetAimIK(), nullptr);
  EXPECT_FALSE(control->GetAimIK()->enabled());
  EXPECT_NE(control->AnimationEventHandler(), nullptr);
}

TEST_F(AnimationControlTest, AModelMissingAPartIsRefusedAtThatStep) {
  try {
    // The model has an animator and a handler but no solver. FAIL returns from the test body, so
    // the checks after the catch are reached only if SetModel threw.
    control->SetModel(Model(false, true));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The model Striker has no aiming solver (AimIK)");
  }
  EXPECT_NE(control->Animator(), nullptr);  // taken before the failing step

  // This model has its solver and lacks only the handler. The first model had no solver, so the
  // one read below must be this model's: it was bound and disabled before the handler step threw.
  // The order is therefore animator, solver, handler.
  engine::GameObject* withoutHandler = Model(true, false);
  EXPECT_THROW(control->SetModel(withoutHandler), std::runtime_error);
  EXPECT_FALSE(control->GetAimIK()->enabled());
}

TEST_F(AnimationControlTest, AClipsDieEventRaisesTheCallThenTheDeath) {
  engine::GameObject* model = Model(true, true);
  control->SetModel(model);
  std::vector<std::string> events;
  test::KeepForTest(
      control->AnimationEventCall.Subscribe([&](const std::string& name) { events.push_back(name); }));
  test::KeepForTest(control->AnimationEventDie.Subscribe([&] { events.push_back("died"); }));
  auto* handler = model->GetComponentInChildren<game::AnimationEventHandler>();
  // Of the five names, "Strike" and "Die" are passed on, while the two footsteps and the unknown
  // name raise nothing. "Die" produces two entries, first the general call and then the separate
  // death event.
  for (const char* name : {"Strike", "FootL", "FootR", "Unknown", "Die"}) handler->OnAnimationEvent(name);
  EXPECT_THAT(events, ElementsAre("Strike", "Die", "died"));
}

TEST_F(AnimationControlTest, AnyHealthChangePlaysTheHitAndDyingPlaysTheDeath) {
  control->SetModel(Model(true, true));
  engine::animation::Animator& animator = *control->Animator();
  // The counterexample: a change to another attribute must leave the trigger unset.
  control->AttributeChanged("speed", "5", "6");
  EXPECT_FALSE(animator.GetTrigger("Hit"));
  // From 80 to 100 is a rise, so the reaction depends on the attribute's name and not on the
  // direction of the change.
  control->AttributeChanged("health", "80", "100");  // healing too
  EXPECT_TRUE(animator.GetTrigger("Hit"));
  control->PlayerStartDying();
  // No frame has run since the call, so the trigger is seen exactly as it was set.
  EXPECT_TRUE(animator.GetTrigger("Die"));
}

}  // namespace
