/*
 * Tests coroutine routines that run on a game object and are resumed by the engine's frame loop.
 * The fixture creates one active owner, Run starts a routine on it, and Frames drives the engine
 * so that waits come due. Routines report back through captured locals or through Mark, which
 * stamps its entry with the frame number, so a trace shows both the order of the steps and the
 * frame each fell in. The later cases deal with routines that are stopped, fail or are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class RoutineTest : public testing_support::EngineTest {
 protected:
  GameObject* owner = nullptr;
  std::vector<std::string> trace;
  void SetUp() override {
    EngineTest::SetUp();
    owner = GameObject::Create("owner");
  }
  RoutineHandle Run(Routine r) { return engine().routines().Start(std::move(r), *owner); }
  void Mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

}  // namespace

TEST_F(RoutineTest, FrameWaitsResumeInTheirPhases) {
  // The closure stays in a named local because a coroutine lambda reads its captures through the
  // closure object, not from its own frame. Calling a temporary lambda here would leave `this`
  // dangling at the first resume.
  auto r = [this]() -> Routine {
    Mark("begin");
    co_await NextFrame{};
    Mark("next");
    co_await EndOfFrame{};
    Mark("end");
    co_await NextFrame{};
    Mark("next2");
  };
  Run(r());
  EXPECT_EQ(trace, (std::vector<std::string>{"begin@0"}));  // runs at once up to its first wait
  Frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"begin@0", "next@1", "end@1", "next2@2"}));
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterTheNextStep) {
  long long stepAtResume = -1;
  auto r = [&]() -> Routine {
    co_await NextPhysicsStep{};
    stepAtResume = Time::physicsStepCount();
  };
  Run(r());
  Frames(1, 0.01f);  // no step yet (0.01 s < 0.02 s)
  EXPECT_EQ(stepAtResume, -1);
  // 0.01 s + 0.01 s reaches the 0.02 s step, so one step runs and the count read on resuming is 1.
  Frames(1, 0.01f);
  EXPECT_EQ(stepAtResume, 1);
}

TEST_F(RoutineTest, ScaledWaitsAreHeldByTimeScaleZeroAndRealWaitsAreNot) {
  bool scaledDone = false, realDone = false;
  auto scaled = [&]() -> Routine {
    co_await WaitSeconds{1.0f};
    scaledDone = true;
  };
  auto real = [&]() -> Routine {
    co_await WaitRealSeconds{1.0f};
    realDone = true;
  };
  Run(scaled());
  Run(real());
  Time::SetTimeScale(0.0f);
  Frames(120);  // two real seconds
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(Time::physicsStepCount(), 0);  // time scale 0 also stops physics
  Time::SetTimeScale(1.0f);
  // The frames at time scale 0 added nothing to the scaled wait, so it still needs its whole
  // second: 59/60 s is too short.
  Frames(59);
  EXPECT_FALSE(scaledDone);
  Frames(1);  // 60 frames of 1/60 s
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, PredicateAndChildRoutineWaits) {
  bool flag = false;
  auto child = [this]() -> Routine {
    Mark("child-begin");
    co_await NextFrame{};
    Mark("child-end");
  };
  auto parent = [&, child]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    Mark("flag");
    co_await child();
    Mark("after-child");
  };
  Run(parent());
  Frames(3);
  EXPECT_TRUE(trace.empty());
  flag = true;
  Frames(2);
  // The flag is set after frame 3, so frame 4 sees it and starts the child at once. The child's
  // own wait ends in frame 5, and the parent goes on in that same frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"flag@4", "child-begin@4", "child-end@5", "after-child@5"}));
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDeactivatedOrDestroyed) {
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  Run(loop());
  Frames(2);
  EXPECT_EQ(ticks, 3);
  owner->SetActive(false);
  owner->SetActive(true);  // reactivating does not bring it back
  Frames(2);
  EXPECT_EQ(ticks, 3);

  RoutineHandle h = Run(loop());
  EXPECT_TRUE(engine().routines().IsRunning(h));
  // Destroy does not stop the routine at once: it still ticks in the next frame, which takes ticks
  // from 4 to 5.
  GameObject::Destroy(owner);
  Frames(2);
  EXPECT_FALSE(engine().routines().IsRunning(h));
  EXPECT_EQ(ticks, 5);  // one at start, one in the frame of the destroy
}

TEST_F(RoutineTest, StopByHandleAndSelfDeactivationInsideTheRoutine) {
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  RoutineHandle h = Run(loop());
  engine().routines().Stop(h);
  Frames(2);
  EXPECT_EQ(ticks, 1);

  bool after = false;
  auto selfStop = [&]() -> Routine {
    co_await NextFrame{};
    owner->SetActive(false);  // stops this very routine once it suspends
    co_await NextFrame{};
    after = true;
  };
  owner->SetActive(true);
  Run(selfStop());
  Frames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine().routines().runningCount(), 0);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  bool other = false;
  auto bad = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  };
  auto good = [&]() -> Routine {
    co_await NextFrame{};
    co_await NextFrame{};
    other = true;
  };
  Run(bad());
  // The first routine throws in frame 1 while this one still has a wait left for frame 2, so its
  // finishing shows that the exception stayed out of the frame loop.
  Run(good());
  Frames(2);
  EXPECT_TRUE(log().Contains("routine failed"));
  EXPECT_TRUE(other);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  owner->SetActive(false);
  auto r = []() -> Routine { co_return; };
  EXPECT_FALSE(Run(r()));
  EXPECT_TRUE(log().Contains("inactive"));
}
