#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/format.h"

using engine::Event;
using engine::Subscription;

TEST(Event, DeliversInSubscriptionOrderAndSkipsEndedHandlers) {
  Event<int> e;
  e.Invoke(0);  // no listeners: nothing happens
  std::vector<std::string> calls;
  Subscription a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  Subscription b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  Subscription c = e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  e.Invoke(1);
  b.Reset();
  b.Reset();  // idempotent
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
  EXPECT_EQ(e.ListenerCount(), 2);
  EXPECT_FALSE(b.active());
}

TEST(Event, ChangesDuringDispatchTakeEffectSafely) {
  Event<> e;
  std::vector<std::string> calls;
  Subscription second, self;
  std::vector<Subscription> added;
  // The first handler ends the second and adds another while the event is being delivered.
  Subscription first = e.Subscribe([&] {
    calls.push_back("first");
    second.Reset();
    added.push_back(e.Subscribe([&] { calls.push_back("added"); }));
  });
  second = e.Subscribe([&] { calls.push_back("second"); });
  self = e.Subscribe([&] {
    calls.push_back("self-ending");
    self.Reset();
  });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self-ending"}));
  calls.clear();
  e.Invoke();
  // "first" adds one more "added" each time; the one added last time now runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// Who goes first, and what happens to the handle: in every case the handler runs exactly while the
// subscription that owns it lives, and no case touches a destroyed event.
TEST(Event, ScopedSubscriptionLifetimes) {
  enum class Case { SourceFirst, SubscriberFirst, Reassigned, Moved };
  struct Row {
    Case kind;
    const char* name;
    int callsAfter;  // calls of the first handler once the case has played out
  };
  const Row rows[] = {
      {Case::SourceFirst, "the event is destroyed before the subscription", 1},
      {Case::SubscriberFirst, "the subscription is destroyed before the event", 1},
      {Case::Reassigned, "the subscription is reassigned to another handler", 1},
      {Case::Moved, "the subscription is moved into another handle", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto event = std::make_unique<Event<>>();
    int first = 0, second = 0;
    std::optional<Subscription> held(event->Subscribe([&] { ++first; }));
    event->Invoke();
    Subscription other;
    switch (row.kind) {
      case Case::SourceFirst:
        event.reset();
        EXPECT_FALSE(held->active());
        held.reset();  // ends nothing: the event is gone
        break;
      case Case::SubscriberFirst:
        held.reset();
        EXPECT_FALSE(event->HasListeners());
        event->Invoke();
        break;
      case Case::Reassigned:
        *held = event->Subscribe([&] { ++second; });
        EXPECT_EQ(event->ListenerCount(), 1);
        event->Invoke();
        EXPECT_EQ(second, 1);
        break;
      case Case::Moved:
        other = std::move(*held);
        held.reset();  // the moved-from handle owns nothing
        EXPECT_TRUE(other.active());
        event->Invoke();
        other.Reset();
        event->Invoke();
        break;
    }
    EXPECT_EQ(first, row.callsAfter);
  }
}

TEST(Event, AHandlerMayDestroyTheEventItIsCalledFrom) {
  auto event = std::make_unique<Event<>>();
  int later = 0;
  Subscription kill = event->Subscribe([&] { event.reset(); });
  Subscription after = event->Subscribe([&] { ++later; });
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(later, 1);  // this delivery finishes; the listeners went with the event
  EXPECT_FALSE(after.active());
}

TEST(Event, ACopyStartsWithoutListenersAndAssignmentKeepsThem) {
  Event<> original;
  int calls = 0;
  Subscription s = original.Subscribe([&] { ++calls; });
  Event<> copy(original);
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  Event<> blank;
  original = blank;
  original.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(Format, FillsNumberedPlaceholders) {
  EXPECT_EQ(engine::Format("Stage: {0}, Level: {1} Inc: {2}", 2, 3, true), "Stage: 2, Level: 3 Inc: True");
  EXPECT_EQ(engine::Format("try get: {0} Null", std::string("x")), "try get: x Null");
  EXPECT_EQ(engine::Format("{1}{0}{5}", "a", "b"), "ba{5}");
}
