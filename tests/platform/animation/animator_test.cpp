// The Animator's state machine: transitions by trigger, bool, numbers and exit time, crossfades,
// layers, seeking, parameters, and scaled time.
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "support/kept_subscriptions.h"

using animation_test::AngleX;
using engine::Time;
using engine::animation::Animator;

namespace {

// Idle -(trigger Go)-> Jump -(exit time 0.8)-> After;  Idle <-(bool Run)-> Run;
// Idle -(exit time 0.5 of a pass, bool Ready)-> Ready;  any -(trigger Hit)-> Hit.
const char* kMachine = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Hit", "type": "trigger"},
                 {"name": "Run", "type": "bool"}, {"name": "Ready", "type": "bool"}],
  "clips": [
    {"name": "Still", "length": 1, "loop": true, "tracks": [{"bone": "A", "rotations": [[0, 0, 0, 0]]}]},
    {"name": "Once", "length": 0.5, "tracks": [{"bone": "A", "rotations": [[0, 10, 0, 0], [0.5, 20, 0, 0]]}]}
  ],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "Still"}, {"name": "Jump", "clip": "Once"}, {"name": "After", "clip": "Still"},
               {"name": "Run", "clip": "Still"}, {"name": "Ready", "clip": "Still"}, {"name": "Hit", "clip": "Still"}],
    "transitions": [
      {"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "set"}]},
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Go", "mode": "set"}]},
      {"from": "Jump", "to": "After", "exitTime": 0.8},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "true"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "false"}]},
      {"from": "Idle", "to": "Ready", "exitTime": 0.5, "conditions": [{"parameter": "Ready", "mode": "true"}]}
    ]}]
})";

class AnimatorTest : public animation_test::AnimationTest {
 protected:
  std::string State(Animator* a, int layer = 0) {
    return std::string(a->GetCurrentAnimatorStateInfo(layer).name);
  }
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionAndIsConsumed) {
  Animator* a = MakeAnimator(kMachine);
  Frames(3);
  EXPECT_EQ(State(a), "Idle");
  a->SetTrigger("Go");
  EXPECT_TRUE(a->GetTrigger("Go"));
  Frames(1);
  EXPECT_EQ(State(a), "Jump");
  EXPECT_FALSE(a->GetTrigger("Go")) << "a transition consumes the trigger it fired on";

  // A trigger that no transition of the current state listens to waits until one does.
  Frames(30);  // 0.5 s: Jump (0.5 s clip) left at its exit time 0.8
  EXPECT_EQ(State(a), "After");
  a->SetTrigger("Go");
  Frames(5);
  EXPECT_TRUE(a->GetTrigger("Go"));
  a->ResetTrigger("Go");
  EXPECT_FALSE(a->GetTrigger("Go"));
}

TEST_F(AnimatorTest, BoolHoldsTheStateWhileItLasts) {
  Animator* a = MakeAnimator(kMachine);
  a->SetBool("Run", true);
  Frames(1);
  EXPECT_EQ(State(a), "Run");
  Frames(30);
  EXPECT_EQ(State(a), "Run");
  a->SetBool("Run", false);
  Frames(1);
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOfAStateThatDoesNotLoop) {
  Animator* a = MakeAnimator(kMachine);
  a->SetTrigger("Go");
  Frames(1);
  Frames(22);  // 22/60 s = 0.73 of the 0.5 s clip
  EXPECT_EQ(State(a), "Jump");
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 22.0f / 60.0f / 0.5f, 1e-3f);
  Frames(4);  // 0.87
  EXPECT_EQ(State(a), "After");
  EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f)
      << "the next state starts from its beginning";
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateWaitsForThePointInAPass) {
  Animator* a = MakeAnimator(kMachine);
  Frames(42);  // 0.7 s into the 1 s loop: this pass's 0.5 has gone by
  a->SetBool("Ready", true);
  Frames(40);  // 1.37 s
  EXPECT_EQ(State(a), "Idle");
  Frames(10);  // 1.53 s: the second pass crossed 0.5
  EXPECT_EQ(State(a), "Ready");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
  Animator* a = MakeAnimator(kMachine);
  a->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(State(a), "Hit");
  Frames(30);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f);
  a->SetTrigger("Hit");  // nothing re-enters Hit from Hit: the trigger stays pending
  Frames(1);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.45f);
  EXPECT_TRUE(a->GetTrigger("Hit"));
}

// Number and bool conditions, one transition each.
struct ConditionCase {
  const char* type;
  const char* mode;
  float threshold;
  float value;
  bool fires;
};

class ConditionTest : public AnimatorTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, FiresExactlyWhenTheConditionHolds) {
  const ConditionCase& c = GetParam();
  std::string text = std::string(R"({"parameters": [{"name": "P", "type": ")") + c.type +
                     R"("}], "layers": [{"name": "L", "states": [{"name": "Idle"}, {"name": "Next"}],
      "transitions": [{"from": "Idle", "to": "Next", "conditions": [{"parameter": "P", "mode": ")" +
                     c.mode + R"(", "value": )" + std::to_string(c.threshold) + "}]}]}]}";
  Animator* a = MakeAnimator(text);
  std::string type = c.type;
  if (type == "float") a->SetFloat("P", c.value);
  if (type == "int") a->SetInteger("P", int(c.value));
  if (type == "bool") a->SetBool("P", c.value != 0.0f);
  Frames(1);
  EXPECT_EQ(State(a), c.fires ? "Next" : "Idle");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    testing::Values(ConditionCase{"float", "greater", 0.5f, 0.6f, true},
                    ConditionCase{"float", "greater", 0.5f, 0.5f, false},
                    ConditionCase{"float", "less", 0.5f, 0.4f, true},
                    ConditionCase{"float", "less", 0.5f, 0.5f, false},
                    ConditionCase{"int", "equals", 2, 2, true}, ConditionCase{"int", "equals", 2, 3, false},
                    ConditionCase{"int", "notEquals", 2, 3, true},
                    ConditionCase{"int", "notEquals", 2, 2, false},
                    ConditionCase{"int", "greater", 1, 2, true}, ConditionCase{"int", "less", 1, 1, false},
                    ConditionCase{"bool", "false", 0, 0, true}, ConditionCase{"bool", "true", 0, 0, false}));

// Two constant poses of bone A: 0 degrees and 60 degrees about x, a 0.2 s crossfade between them.
const char* kFade = R"({
  "parameters": [{"name": "Tilt", "type": "bool"}],
  "clips": [{"name": "Flat", "length": 1, "loop": true, "tracks": [{"bone": "A", "rotations": [[0, 0, 0, 0]]}]},
            {"name": "Tilted", "length": 1, "loop": true, "tracks": [{"bone": "A", "rotations": [[0, 60, 0, 0]]}]}],
  "layers": [{"name": "Base Layer", "states": [{"name": "Flat", "clip": "Flat"}, {"name": "Tilted", "clip": "Tilted"}],
    "transitions": [{"from": "Flat", "to": "Tilted", "duration": 0.2, "conditions": [{"parameter": "Tilt", "mode": "true"}]},
                    {"from": "Tilted", "to": "Flat", "duration": 0.2, "conditions": [{"parameter": "Tilt", "mode": "false"}]}]}]
})";

TEST_F(AnimatorTest, TransitionCrossfadesOverItsDuration) {
  Animator* a = MakeAnimator(kFade);
  Frames(2);
  a->SetBool("Tilt", true);
  Frames(1);  // the transition starts: nothing of the new pose yet
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(State(a), "Tilted");
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), 0.0f, 0.1f);
  Frames(6);  // 0.1 s of 0.2 s
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), 30.0f, 0.5f);
  Frames(7);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), 60.0f, 0.1f);

  // Turning back half way through a fade starts from the pose shown, with no jump.
  a->SetBool("Tilt", false);
  Frames(7);  // 0.1 s after the first frame of the fade: half way back
  a->SetBool("Tilt", true);
  Frames(1);
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), 30.0f, 3.0f);
}

// Layer 0 holds A at 40 and B at 10 degrees; layer 1 (masked to A) holds A at 80, B at 90.
const char* kLayers = R"({
  "clips": [{"name": "Base", "length": 1, "loop": true,
             "tracks": [{"bone": "A", "rotations": [[0, 40, 0, 0]]}, {"bone": "B", "rotations": [[0, 10, 0, 0]]}]},
            {"name": "Over", "length": 1, "loop": true,
             "tracks": [{"bone": "A", "rotations": [[0, 80, 0, 0]]}, {"bone": "B", "rotations": [[0, 90, 0, 0]]}]}],
  "layers": [{"name": "Base Layer", "states": [{"name": "Base", "clip": "Base"}]},
             {"name": "Upper", "weight": 1, "mask": ["A"], "states": [{"name": "Over", "clip": "Over"}]}]
})";

TEST_F(AnimatorTest, LayersBlendByWeightOverTheirMask) {
  Animator* a = MakeAnimator(kLayers);
  ASSERT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
  const std::pair<float, float> cases[] = {{0.0f, 40.0f}, {0.25f, 50.0f}, {0.5f, 60.0f}, {1.0f, 80.0f}};
  for (auto [weight, angle] : cases) {
    a->SetLayerWeight(1, weight);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), weight);
    Frames(1);
    EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), angle, 0.1f) << "weight " << weight;
    EXPECT_NEAR(AngleX(Bone(model, "B").localRotation()), 10.0f, 0.1f) << "B is outside the layer's mask";
  }
  a->SetLayerWeight(1, 2.0f);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
  a->SetLayerWeight(5, 0.5f);
  EXPECT_TRUE(log().Contains("SetLayerWeight: no layer 5"));
}

// A 2 s clip turning A from 0 to 80 degrees, in a state whose name differs from the clip's.
const char* kSeek = R"({
  "clips": [{"name": "WaveClip", "length": 2, "interpolation": "linear",
             "tracks": [{"bone": "A", "rotations": [[0, 0, 0, 0], [1, 40, 0, 0], [2, 80, 0, 0]]}],
             "events": [{"time": 0.4, "name": "Early"}, {"time": 1.2, "name": "Mid"}]}],
  "layers": [{"name": "Base Layer", "states": [{"name": "Rest"}, {"name": "Wave", "clip": "WaveClip"}]}]
})";

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
  Animator* a = MakeAnimator(kSeek);
  std::vector<std::string> events;
  test::KeepForTest(a->AnimationEvent.Subscribe([&](const std::string& name) { events.push_back(name); }));
  Frames(2);
  ASSERT_TRUE(a->Play("Wave", 0, 0.5f));
  auto info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.name, "Wave");
  EXPECT_EQ(info.clipName, "WaveClip");
  EXPECT_TRUE(info.IsName("Base Layer.Wave"));
  EXPECT_FALSE(info.IsName("Base Layer.Rest"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_FALSE(info.loop);

  Frames(1);
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), 40.0f + 40.0f / 60.0f, 0.1f);
  Frames(20);  // past 1.2 s of the clip
  EXPECT_EQ(events, (std::vector<std::string>{"Mid"})) << "events before the start point do not fire";

  // The same state by its path and by its clip's name; a seek back replays the events after it.
  ASSERT_TRUE(a->Play("Base Layer.WaveClip", -1, 0.0f));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  Frames(30);
  EXPECT_EQ(events, (std::vector<std::string>{"Mid", "Early"}));

  EXPECT_FALSE(a->Play("Nowhere", 0, 0.0f));
  EXPECT_TRUE(log().Contains("Play: no state 'Nowhere'"));
  EXPECT_EQ(State(a), "Wave");
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsPoseEventsAndTransitions) {
  Animator* a = MakeAnimator(kSeek);
  int events = 0;
  test::KeepForTest(a->AnimationEvent.Subscribe([&](const std::string&) { ++events; }));
  a->Play("Wave", 0, 0.15f);
  Frames(3);
  const float held = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
  const float angle = AngleX(Bone(model, "A").localRotation());

  Time::SetTimeScale(0.0f);
  a->Play("Wave", 0, held);  // a seek while paused shows its pose but does not move on
  Frames(120);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), angle, 1e-3f);
  EXPECT_EQ(events, 0) << "the event at 0.4 s lies ahead and time stands still";

  // An Animator on real time goes on while the game is paused.
  a->unscaledTime = true;
  Frames(30);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, held + 0.2f);
  EXPECT_EQ(events, 1);
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, TransitionsWaitWhileTimeStandsStill) {
  Animator* a = MakeAnimator(kMachine);
  Frames(2);
  Time::SetTimeScale(0.0f);
  a->SetTrigger("Go");
  Frames(10);
  EXPECT_EQ(State(a), "Idle");
  EXPECT_TRUE(a->GetTrigger("Go"));
  Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(State(a), "Jump");
}

TEST_F(AnimatorTest, SpeedScalesPlayback) {
  Animator* a = MakeAnimator(kSeek);
  a->Play("Wave", 0, 0.0f);
  a->speed = 2.0f;
  Frames(30);  // 0.5 s at double speed: 1 s of the 2 s clip
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOncePerName) {
  Animator* a = MakeAnimator(kMachine);
  for (int i = 0; i < 3; ++i) {
    a->SetFloat("Nope", 1.0f);
    a->SetFloat("Run", 1.0f);  // Run is a bool
  }
  EXPECT_FALSE(a->GetBool("Run"));
  ASSERT_EQ(log().Errors().size(), 2u);
  EXPECT_NE(log().Errors()[0].find("parameter 'Nope' does not exist"), std::string::npos);
  EXPECT_NE(log().Errors()[1].find("SetFloat('Run'): the parameter is a bool, not a float"),
            std::string::npos);
  EXPECT_TRUE(a->HasParameter("Run"));
  EXPECT_FALSE(a->HasParameter("Nope"));
}

}  // namespace
