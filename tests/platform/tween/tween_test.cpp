#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/di/injection.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "support/engine_fixture.h"

using engine::Ease;
using engine::Easing;
using engine::GameObject;
using engine::LoopType;
using engine::Time;
using engine::TweenPhase;
using engine::Tweens;
using engine::TweenSystem;

namespace {

// Fixed frames of 0.05 s: 20 per second, exact enough for the checks below.
constexpr float kDt = 0.05f;

class TweenTest : public testing_support::EngineTest {
 protected:
  void Seconds(float s) { Frames(int(s / kDt + 0.5f), kDt); }
};

// Records the value seen by the per-frame and late hooks, to show where in the frame a tween moves.
class Probe : public engine::Component {
 public:
  const float* value = nullptr;
  std::vector<float> update, late;
  void OnUpdate() override { update.push_back(*value); }
  void OnLateUpdate() override { late.push_back(*value); }
};

}  // namespace

TEST_F(TweenTest, FloatTweenFollowsTheDefaultEaseAndIsKilledWhenComplete) {
  float x = 2.0f;
  int completed = 0;
  auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1.0f);
  t->OnComplete([&] { ++completed; });
  EXPECT_EQ(t->ease(), Ease::OutQuad);
  Seconds(0.5f);
  EXPECT_NEAR(x, 2.0f + 2.0f * 0.75f, 1e-4f);  // out-quad at one half
  EXPECT_NEAR(t->Elapsed(), 0.5f, 1e-4f);
  EXPECT_TRUE(t->IsPlaying());
  Seconds(0.5f);
  EXPECT_EQ(x, 4.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(t->IsActive());  // auto-killed, but the handle is still safe to use
  t->Restart();
  Seconds(0.5f);
  EXPECT_EQ(x, 4.0f);
  EXPECT_EQ(TweenSystem::Get().runningCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsSettableAndParametersPassThrough) {
  Tweens::SetDefaultEase(Ease::Linear);
  float a = 0, b = 0;
  auto linear = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { a = v; });
  auto back = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { b = v; });
  back->SetEase(Ease::InBack, 0.0f);  // overshoot 0: a cubic
  Seconds(0.5f);
  EXPECT_EQ(linear->ease(), Ease::Linear);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.125f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  float x = 0.0f;
  int starts = 0, plays = 0;
  auto t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f);
  t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; }).OnPlay([&] { ++plays; });
  Seconds(0.25f);
  x = 5.0f;  // changed during the delay: the tween starts from here
  Seconds(0.25f);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  Seconds(0.5f);
  EXPECT_NEAR(x, 7.5f, 1e-4f);
  EXPECT_NEAR(t->Elapsed(), 0.5f, 1e-4f);
  // Restart waits the delay again from the captured start value; OnStart does not fire twice.
  t->Restart();
  EXPECT_EQ(x, 5.0f);
  Seconds(0.25f);
  EXPECT_EQ(x, 5.0f);
  Seconds(0.75f);
  EXPECT_NEAR(x, 7.5f, 1e-4f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(plays, 2);
  // Without the delay it moves at once.
  t->Restart(false);
  Seconds(0.5f);
  EXPECT_NEAR(x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // at 0.25 s steps from 0.25 s on
    bool completeAtEnd;
  };
  const std::vector<Case> cases = {
      {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}, true},  // up in 0.5 s, down in the next 0.5 s
      {LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}, true},
      {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, true},
      {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    float x = -1.0f;
    int steps = 0;
    auto t = Tweens::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { x = v; });
    t->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    for (float e : c.expected) {
      Seconds(0.25f);
      EXPECT_NEAR(x, e, 1e-4f);
    }
    EXPECT_EQ(t->IsComplete(), c.completeAtEnd);
    EXPECT_EQ(steps, int(c.expected.size()) / 2 - (c.completeAtEnd ? 1 : 0));
    t->Kill();
  }
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  Time::SetTimeScale(0.07f);
  float real = 0.0f, scaled = 0.0f;
  auto r = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { real = v; });
  auto s = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
  r->SetEase(Ease::Linear).SetRealTime();
  s->SetEase(Ease::Linear);
  Seconds(1.0f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_TRUE(r->IsComplete());
  EXPECT_NEAR(scaled, 0.07f, 1e-4f);
  Time::SetTimeScale(0.0f);  // paused game: real-time tweens still run, scaled ones hold
  auto r2 = Tweens::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { real = v; });
  r2->SetRealTime();
  Seconds(0.5f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_NEAR(scaled, 0.07f, 1e-4f);
}

TEST_F(TweenTest, PhasesMoveTheValueAtTheirPlaceInTheFrame) {
  float early = 0.0f, late = 0.0f;
  auto* a = GameObject::Create("a")->AddComponent<Probe>();
  auto* b = GameObject::Create("b")->AddComponent<Probe>();
  a->value = &early;
  b->value = &late;
  Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { early = v; })->SetEase(Ease::Linear);
  Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { late = v; })
      ->SetEase(Ease::Linear)
      .SetPhase(TweenPhase::Late);
  Frames(2, kDt);
  // The update-phase tween moves between the per-frame and the late hooks; the late one after both.
  EXPECT_NEAR(a->update[1], 0.05f, 1e-5f);
  EXPECT_NEAR(a->late[1], 0.10f, 1e-5f);
  EXPECT_NEAR(b->update[1], 0.05f, 1e-5f);
  EXPECT_NEAR(b->late[1], 0.05f, 1e-5f);
  EXPECT_NEAR(late, 0.10f, 1e-5f);
}

TEST_F(TweenTest, KeptTweenOfTheTimeScaleRestartsAnyNumberOfTimes) {
  // The slow-motion set-up: 1 -> 0.07 in one real second, late phase, paused and kept for reuse.
  int freezed = 0;
  auto freeze = Tweens::FromTo(1.0f, 0.07f, 1.0f, [](float s) { Time::SetTimeScale(s); });
  freeze->SetEase(Ease::OutQuint).SetPhase(TweenPhase::Late).SetRealTime().SetAutoKill(false);
  freeze->OnComplete([&] { ++freezed; });
  freeze->Pause();
  Seconds(0.5f);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    freeze->Restart();
    Seconds(0.5f);
    EXPECT_NEAR(Time::timeScale(), 1.0f - 0.93f * Easing::Evaluate(Ease::OutQuint, 0.5f), 1e-4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.07f);
    EXPECT_EQ(freezed, round);
    EXPECT_TRUE(freeze->IsComplete());
    EXPECT_TRUE(freeze->IsActive());
  }
  // A restart half-way starts again from 1.
  freeze->Restart();
  Seconds(0.5f);
  freeze->Restart();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TweenTest, PausedTweenHoldsItsValueUntilPlayed) {
  float x = 0.0f;
  int plays = 0;
  auto t = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
  t->SetEase(Ease::Linear).OnPlay([&] { ++plays; });
  Seconds(0.25f);
  t->Pause();
  EXPECT_FALSE(t->IsPlaying());
  Seconds(1.0f);
  EXPECT_NEAR(x, 0.25f, 1e-4f);
  EXPECT_EQ(TweenSystem::Get().runningCount(), 0);
  t->Play();
  t->Play();  // already playing: no second OnPlay
  Seconds(0.5f);
  EXPECT_NEAR(x, 0.75f, 1e-4f);
  EXPECT_EQ(plays, 2);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndCompleteTweens) {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int updates = 0, xCompleted = 0, killed = 0;
  float xAtKill = -1.0f;
  std::shared_ptr<engine::Tween> other = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { y = v; });
  std::shared_ptr<engine::Tween> chained;
  auto t = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
  t->OnUpdate([&] {
     if (++updates == 3) {
       xAtKill = x;
       t->Kill();          // itself, while its own callback runs
       other->Kill(true);  // another one, completed on the way out
       chained = Tweens::FromTo(0.0f, 1.0f, 0.1f, [&](float v) { z = v; });
     }
   })
      .OnComplete([&] { ++xCompleted; })
      .OnKill([&] { ++killed; });
  Seconds(1.0f);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(xCompleted, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(x, xAtKill);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(z, 1.0f);
  EXPECT_TRUE(chained->IsComplete());
  float before = x;
  t->Restart();
  t->Play();
  Seconds(0.5f);
  EXPECT_EQ(x, before);  // a killed tween does nothing
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
  float x = 0.0f, y = 0.0f;
  auto bad = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
  bad->OnUpdate([] { throw std::runtime_error("tween boom"); });
  auto good = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { y = v; });
  Seconds(1.0f);
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"Exception: tween boom"});
  EXPECT_FALSE(bad->IsActive());
  EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenTest, CompleteAndKillWithCompletionJumpToTheEnd) {
  float x = 0.0f, y = 0.0f;
  int completed = 0;
  auto a = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
  a->SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
  auto b = Tweens::FromTo(0.0f, 8.0f, 1.0f, [&](float v) { y = v; });
  Seconds(0.25f);
  a->Complete();
  b->Kill(true);
  EXPECT_EQ(x, 0.0f);  // an even number of yoyo loops ends at the start
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(completed, 1);
  a->Complete();
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ValueTypes) {
  int coins = 0;
  float fill = 1.0f;
  glm::vec2 anchor(0.0f);
  glm::vec3 p(0.0f);
  glm::vec4 colour(1, 1, 1, 1);
  glm::quat r(1, 0, 0, 0);
  Tweens::FromTo(10, 60, 1.0f, [&](int v) { coins = v; })->SetEase(Ease::Linear);
  Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, -1.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::To([&] { return anchor; }, [&](glm::vec2 v) { anchor = v; }, glm::vec2(-50, 200), 1.0f)
      ->SetEase(Ease::Linear);
  Tweens::To([&] { return p; }, [&](glm::vec3 v) { p = v; }, glm::vec3(2, 4, -6), 1.0f)
      ->SetEase(Ease::Linear);
  Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1, 1, 1, 0), 1.0f)
      ->SetEase(Ease::Linear);
  // 350 degrees about y is -10 degrees: the short way passes -5, not 175.
  glm::quat target = glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0));
  Tweens::To([&] { return r; }, [&](glm::quat v) { r = v; }, target, 1.0f)->SetEase(Ease::Linear);
  Seconds(0.3f);
  EXPECT_EQ(coins, 25);
  EXPECT_NEAR(fill, 0.4f, 1e-5f);
  EXPECT_NEAR(anchor.x, -15.0f, 1e-4f);
  EXPECT_NEAR(anchor.y, 60.0f, 1e-4f);
  EXPECT_NEAR(p.y, 1.2f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.7f, 1e-4f);
  glm::vec3 forward = r * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -3.0f, 1e-2f);
  Seconds(0.7f);
  EXPECT_EQ(coins, 60);
  EXPECT_EQ(fill, -1.0f);
  EXPECT_EQ(anchor, glm::vec2(-50, 200));
  EXPECT_EQ(p, glm::vec3(2, 4, -6));
  EXPECT_NEAR(std::fabs(glm::dot(r, target)), 1.0f, 1e-6f);
}

// A finished tween rests exactly on its end value, and a yoyo back exactly on its start, for pairs
// where start + (end - start) * 1 does not come out as the end in floating point (0.7 -> 0.1 gives
// 0.100000024, 100 -> 13.7 gives 13.6999969).
TEST_F(TweenTest, FinishedTweensRestExactlyOnTheirEnds) {
  float a = 0.7f, b = 100.0f, back = 3.3f;
  glm::vec3 p(0.7f, 100.0f, 3.3f);
  glm::vec4 colour(0.7f, 100.0f, 3.3f, 0.7f);
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 0.1f, 0.5f);
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 13.7f, 0.5f)->SetEase(Ease::OutExpo);
  Tweens::To([&] { return p; }, [&](glm::vec3 v) { p = v; }, glm::vec3(0.1f, 13.7f, 0.123f), 0.5f);
  Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0.1f, 13.7f, 0.123f, 0.1f),
             0.5f);
  Tweens::To([&] { return back; }, [&](float v) { back = v; }, 0.123f, 0.5f)->SetLoops(2, LoopType::Yoyo);
  Seconds(0.5f);
  EXPECT_EQ(a, 0.1f);
  EXPECT_EQ(b, 13.7f);
  EXPECT_EQ(p, glm::vec3(0.1f, 13.7f, 0.123f));
  EXPECT_EQ(colour, glm::vec4(0.1f, 13.7f, 0.123f, 0.1f));
  Seconds(0.5f);
  EXPECT_EQ(back, 3.3f);
}

// Rotations by angle turn as far as asked, past 180 degrees and whole turns, where a tween of
// rotations would take the shortest way.
TEST_F(TweenTest, RotationsByAngleTurnPastHalfATurn) {
  GameObject* marker = GameObject::Create("marker");
  GameObject* wheel = GameObject::Create("wheel");
  wheel->transform().SetLocalEulerAngles({0, 0, 30});
  Tweens::LocalRotateEuler(marker->transform(), {0, 600, 0}, 1.0f)->SetEase(Ease::Linear);
  Tweens::LocalRotateAround(wheel->transform(), {0, 0, 1}, -450, 1.0f)->SetEase(Ease::Linear);
  auto heading = [](const GameObject* o, glm::vec3 axis, glm::vec3 probe) {
    const glm::vec3 d = o->transform().localRotation() * probe;
    const glm::vec3 side = glm::cross(axis, probe);
    return glm::degrees(std::atan2(glm::dot(d, side), glm::dot(d, probe)));
  };
  float spun = 0, rolled = 0;
  float lastSpin = heading(marker, {0, 1, 0}, {0, 0, 1}), lastRoll = heading(wheel, {0, 0, 1}, {1, 0, 0});
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1, kDt);
    const float spin = heading(marker, {0, 1, 0}, {0, 0, 1}), roll = heading(wheel, {0, 0, 1}, {1, 0, 0});
    // Each frame turns 30 (marker) and -22.5 (wheel) degrees: summed, the whole way.
    spun += std::remainder(spin - lastSpin, 360.0f);
    rolled += std::remainder(roll - lastRoll, 360.0f);
    lastSpin = spin;
    lastRoll = roll;
  }
  EXPECT_NEAR(spun, 600.0f, 1e-2f);
  EXPECT_NEAR(rolled, -450.0f, 1e-2f);
  EXPECT_NEAR(heading(marker, {0, 1, 0}, {0, 0, 1}), -120.0f, 1e-2f);       // 600 = 360 + 240
  EXPECT_NEAR(heading(wheel, {0, 0, 1}, {1, 0, 0}), 30.0f - 90.0f, 1e-2f);  // 30 - 450 = -420
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
  GameObject* o = GameObject::Create("pulse");
  auto t = Tweens::LocalScale(o->transform(), glm::vec3(1.2f), 0.4f);
  t->SetLoops(-1, LoopType::Yoyo);
  Seconds(0.2f);
  EXPECT_GT(o->transform().localScale().x, 1.0f);
  GameObject::Destroy(o);
  Seconds(0.2f);  // would write into a freed transform if it were still running
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, WaitAndZeroDuration) {
  int waited = 0;
  float x = 0.0f;
  auto w = Tweens::Wait(0.5f, [&] { ++waited; });
  Tweens::FromTo(0.0f, 3.0f, 0.0f, [&](float v) { x = v; });
  Frames(1, kDt);
  EXPECT_EQ(x, 3.0f);
  Seconds(0.4f);
  EXPECT_EQ(waited, 0);
  Seconds(0.1f);
  EXPECT_EQ(waited, 1);
  EXPECT_NEAR(w->Elapsed(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrderAndLoops) {
  float x = 0.0f, y = 0.0f;
  std::vector<std::string> events;
  auto s = Tweens::Sequence();
  auto first = Tweens::FromTo(0.0f, 1.0f, 0.5f, [&](float v) { x = v; });
  first->SetEase(Ease::Linear).OnComplete([&] { events.push_back("first"); });
  auto second = Tweens::FromTo(0.0f, 2.0f, 0.5f, [&](float v) { y = v; });
  second->SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([&] { events.push_back("second"); });
  s->AppendCallback([&] { events.push_back("begin"); })
      .Append(first)
      .AppendInterval(0.25f)
      .AppendCallback([&] { events.push_back("middle"); })
      .Append(second);
  s->SetLoops(2).OnStepComplete([&] { events.push_back("loop"); }).OnComplete([&] {
    events.push_back("done");
  });
  EXPECT_FLOAT_EQ(s->Duration(), 1.5f);

  Seconds(0.25f);
  EXPECT_NEAR(x, 0.5f, 1e-4f);  // driven by the sequence only, not twice by the system as well
  EXPECT_EQ(y, 0.0f);
  Seconds(0.75f);  // 1.0 s: interval and the second's delay are over
  EXPECT_EQ(x, 1.0f);
  EXPECT_NEAR(y, 0.0f, 1e-4f);
  Seconds(0.25f);
  EXPECT_NEAR(y, 1.0f, 1e-4f);
  Seconds(0.5f);  // 1.75 s: second loop, a quarter in
  EXPECT_NEAR(x, 0.5f, 1e-4f);
  EXPECT_EQ(y, 0.0f);  // rewound to its start, waiting for its turn
  EXPECT_EQ(events.back(), "begin");
  Seconds(1.25f);
  EXPECT_TRUE(s->IsComplete());
  // Each loop plays out to its end (the second part completes) before the next begins.
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "first", "middle", "second", "loop", "begin", "first",
                                              "middle", "second", "done"}));
  EXPECT_EQ(y, 2.0f);
  EXPECT_FALSE(first->IsActive());  // killed with the sequence
}

TEST_F(TweenTest, HeldTweenOutlivesItsEngine) {
  float x = 0.0f;
  std::shared_ptr<engine::Tween> t;
  {
    engine::Engine inner;
    engine::di::InstallInjection(inner);
    t = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
    t->SetAutoKill(false);
    inner.RunFrames(2, kDt);
  }
  const float before = x;
  t->Restart();  // its system is gone: nothing runs, nothing crashes
  Seconds(0.5f);
  EXPECT_EQ(x, 0.0f);
  EXPECT_GT(before, 0.0f);
  EXPECT_EQ(TweenSystem::Get().runningCount(), 0);
}
