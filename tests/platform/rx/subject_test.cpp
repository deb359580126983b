#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/subject.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

using engine::rx::Observable;
using engine::rx::Subject;
using engine::rx::Subscription;
using engine::rx::Unit;

namespace {
class SubjectTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(SubjectTest, ValuesThenCompletionInSubscriptionOrder) {
  Subject<int> subject;
  std::vector<std::string> seen;
  Observable<int> stream = subject;
  auto a = stream.Subscribe([&](const int& v) { seen.push_back("a" + std::to_string(v)); },
                            [&] { seen.push_back("a done"); });
  auto b = subject.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); },
                             [&] { seen.push_back("b done"); });
  subject.OnNext(1);
  subject.OnNext(2);
  subject.OnCompleted();
  subject.OnNext(3);      // after the end: ignored
  subject.OnCompleted();  // completes once
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "b2", "a done", "b done"}));
  EXPECT_FALSE(a.active());
  // A late subscriber hears the end at once.
  int late = 0;
  auto c = subject.SubscribeCompleted([&] { ++late; });
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(c.active());
  EXPECT_EQ(subject.subscriberCount(), 0);
}

TEST_F(SubjectTest, DisposingAndSubscribingDuringDelivery) {
  Subject<int> subject;
  std::vector<std::string> seen;
  Subscription a, b, c, added;
  a = subject.Subscribe([&](const int& v) {
    seen.push_back("a" + std::to_string(v));
    if (v == 1) {
      b.Reset();  // a later subscriber: not called for this value any more
      a.Reset();  // itself, while running
      a.Reset();  // idempotent
      added = subject.Subscribe([&](const int& w) { seen.push_back("new" + std::to_string(w)); });
    }
  });
  b = subject.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
  c = subject.Subscribe([&](const int& v) {
    seen.push_back("c" + std::to_string(v));
    if (v == 3) subject.OnCompleted();  // ends the stream from inside a delivery
  });
  subject.OnNext(1);
  subject.OnNext(2);
  subject.OnNext(3);
  subject.OnNext(4);
  // The subscriber added during value 1 first hears value 2; the end during value 3 reaches it
  // before that value does.
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c1", "c2", "new2", "c3"}));
  EXPECT_FALSE(b.active());
  EXPECT_FALSE(added.active());
  Subscription().Reset();  // an empty subscription is harmless
}

TEST_F(SubjectTest, DisposedSubjectDropsSubscribersAndRefusesUse) {
  Subject<Unit> subject;
  int next = 0, done = 0;
  auto s = subject.Subscribe([&](const Unit&) { ++next; }, [&] { ++done; });
  subject.OnNext();
  subject.Dispose();
  EXPECT_FALSE(s.active());
  EXPECT_EQ(next, 1);
  EXPECT_EQ(done, 0);  // disposing does not complete
  EXPECT_THROW(subject.OnNext(), std::logic_error);
  EXPECT_THROW((void)subject.Subscribe({}), std::logic_error);
  subject.Dispose();
  EXPECT_THROW((void)Observable<int>().Subscribe({}), std::logic_error);
}

TEST_F(SubjectTest, ErrorsReachTheErrorCallbackOrTheLog) {
  Subject<int> subject;
  std::string message;
  test::KeepForTest(subject.Subscribe({}, {}, [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      message = ex.what();
    }
  }));
  test::KeepForTest(subject.Subscribe([](const int&) {}));
  subject.OnError(std::make_exception_ptr(std::runtime_error("no place")));
  EXPECT_EQ(message, "no place");
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"Unhandled stream error: no place"});
  int done = 0;
  subject.OnCompleted();  // already ended
  test::KeepForTest(subject.SubscribeCompleted([&] { ++done; }));
  EXPECT_EQ(done, 0);
  EXPECT_EQ(log().Errors().size(), 2u);  // the late subscriber has no error callback either
}

TEST_F(SubjectTest, CompletionChainsCompleteOnce) {
  // A parent completion stream that completes when the first of two children does.
  Subject<Unit> parent, first, second;
  int parentDone = 0;
  test::KeepForTest(parent.SubscribeCompleted([&] { ++parentDone; }));
  test::KeepForTest(first.SubscribeCompleted([&] { parent.OnCompleted(); }));
  test::KeepForTest(second.SubscribeCompleted([&] { parent.OnCompleted(); }));
  first.OnCompleted();
  second.OnCompleted();
  EXPECT_EQ(parentDone, 1);
  EXPECT_TRUE(parent.completed());
}

TEST_F(SubjectTest, SubscriberMayDestroyTheSubject) {
  auto subject = std::make_unique<Subject<int>>();
  std::vector<int> seen;
  test::KeepForTest(subject->Subscribe([&](const int& v) {
    seen.push_back(v);
    subject.reset();  // the owner goes away in the middle of a delivery
  }));
  test::KeepForTest(subject->Subscribe([&](const int& v) { seen.push_back(10 + v); }));
  subject->OnNext(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 11}));
}
