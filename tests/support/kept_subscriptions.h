#pragma once
// KeepForTest: holds a subscription until the running test ends, for a test that listens to an event
// from start to finish. The subscription ends when the test does (or earlier, with its event).
//
//   KeepForTest(body->PlayerDiedEvent.Subscribe([&](auto*) { ++deaths; }));
#include "platform/core/subscription.h"

namespace test {

engine::Subscription& KeepForTest(engine::Subscription subscription);

}  // namespace test
