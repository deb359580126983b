#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/rx/from_routine.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

using engine::GameObject;
using engine::Routine;
using engine::rx::CancellationToken;
using engine::rx::FromRoutine;
using engine::rx::Observable;
using engine::rx::Observer;
using engine::rx::Subscription;

namespace {

class FromRoutineTest : public testing_support::EngineTest {};

struct Trace {
  int runs = 0;
  int steps = 0;
  bool cancelled = false;
};

// Pushes 1 at once, 2 after 0.05 s, 3 a frame later, then completes and records that it went on.
Routine Producer(Observer<int> out, CancellationToken token, Trace* trace) {
  ++trace->runs;
  out.OnNext(1);
  co_await engine::WaitSeconds{0.05f};
  ++trace->steps;
  out.OnNext(2);
  co_await engine::NextFrame{};
  ++trace->steps;
  trace->cancelled = token.IsCancellationRequested();
  out.OnNext(3);
  out.OnCompleted();
  out.OnNext(4);  // after the end: dropped
  ++trace->steps;
}

}  // namespace

TEST_F(FromRoutineTest, StartsOnSubscribeAndDeliversThenCompletes) {
  GameObject* owner = GameObject::Create("actor");
  Trace trace;
  Observable<int> stream = FromRoutine<int>(
      *owner, [&](Observer<int> out, CancellationToken token) { return Producer(out, token, &trace); });
  Frames(5);
  EXPECT_EQ(trace.runs, 0);  // nothing runs before a subscription

  std::vector<std::string> seen;
  auto s = stream.Subscribe([&](const int& v) { seen.push_back(std::to_string(v)); },
                            [&] { seen.push_back("done"); });
  EXPECT_EQ(seen, std::vector<std::string>{"1"});  // up to the first wait at once
  EXPECT_EQ(engine().routines().runningCount(), 1);
  Frames(2, 0.03f);
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
  Frames(1, 0.03f);
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "done"}));
  EXPECT_EQ(trace.steps, 3);  // completing did not cut the routine short
  EXPECT_FALSE(trace.cancelled);
  EXPECT_FALSE(s.active());
  EXPECT_EQ(engine().routines().runningCount(), 0);

  // Each subscription is a run of its own.
  int values = 0;
  test::KeepForTest(stream.Subscribe([&](const int&) { ++values; }));
  test::KeepForTest(stream.Subscribe([&](const int&) { ++values; }));
  EXPECT_EQ(trace.runs, 3);
  EXPECT_EQ(values, 2);
}

TEST_F(FromRoutineTest, DisposeStopsTheRoutine) {
  GameObject* owner = GameObject::Create("actor");
  Trace trace;
  auto stream = FromRoutine<int>(
      *owner, [&](Observer<int> out, CancellationToken token) { return Producer(out, token, &trace); });
  std::vector<int> seen;
  auto s = stream.Subscribe([&](const int& v) { seen.push_back(v); });
  s.Reset();
  s.Reset();
  Frames(10);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(trace.steps, 0);
  EXPECT_EQ(engine().routines().runningCount(), 0);

  // Disposed from its own callback while the routine is running: it ends at its next wait.
  Subscription inner;
  seen.clear();
  inner = stream.Subscribe([&](const int& v) {
    seen.push_back(v);
    if (v == 2) inner.Reset();
  });
  Frames(10);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(trace.steps, 1);
  EXPECT_EQ(engine().routines().runningCount(), 0);
}

TEST_F(FromRoutineTest, RoutineEndsWithItsObject) {
  GameObject* owner = GameObject::Create("actor");
  Trace trace;
  auto stream =
      FromRoutine<int>(*owner, [&](Observer<int> out) { return Producer(out, CancellationToken(), &trace); });
  std::vector<int> seen;
  auto s = stream.Subscribe([&](const int& v) { seen.push_back(v); });
  GameObject::Destroy(owner);
  Frames(10);
  EXPECT_EQ(seen, std::vector<int>{1});
  s.Reset();  // harmless after the object is gone
  EXPECT_THROW((void)stream.Subscribe({}), std::logic_error);
}
