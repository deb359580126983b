#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/format.h"

using engine::Event;
using engine::EventToken;

TEST(Event, DeliversInSubscriptionOrderAndSkipsRemovedHandlers) {
  Event<int> e;
  std::vector<std::string> calls;
  EventToken b;
  e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  e.Invoke(1);
  e.Unsubscribe(b);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(Event, ChangesDuringDispatchTakeEffectSafely) {
  Event<> e;
  std::vector<std::string> calls;
  EventToken second;
  // The first handler removes the second and adds a fourth while the event is being delivered.
  e.Subscribe([&] {
    calls.push_back("first");
    e.Unsubscribe(second);
    e.Subscribe([&] { calls.push_back("added"); });
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  EventToken self;
  self = e.Subscribe([&] {
    calls.push_back("self-removing");
    e.Unsubscribe(self);
  });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self-removing"}));
  calls.clear();
  e.Invoke();
  // "first" adds one more "added" each time; the one added last time now runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, InvokeWithoutListenersAndSetReplacesAll) {
  Event<> e;
  e.Invoke();  // no-op
  int a = 0, b = 0;
  e.Subscribe([&] { ++a; });
  e.Set([&] { ++b; });
  e.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e.ListenerCount(), 1);
}

TEST(Format, FillsNumberedPlaceholders) {
  EXPECT_EQ(engine::Format("Stage: {0}, Level: {1} Inc: {2}", 2, 3, true), "Stage: 2, Level: 3 Inc: True");
  EXPECT_EQ(engine::Format("try get: {0} Null", std::string("x")), "try get: x Null");
  EXPECT_EQ(engine::Format("{1}{0}{5}", "a", "b"), "ba{5}");
}
