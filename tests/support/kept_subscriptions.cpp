#include "support/kept_subscriptions.h"

#include <gtest/gtest.h>

#include <deque>

namespace test {

namespace {

std::deque<engine::Subscription>& Kept() {
  static std::deque<engine::Subscription> kept;
  return kept;
}

// Ends the kept subscriptions after each test, so none reaches into the next one.
class EndKeptSubscriptions : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { Kept().clear(); }
};

}  // namespace

engine::Subscription& KeepForTest(engine::Subscription subscription) {
  static const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndKeptSubscriptions);
    return true;
  }();
  (void)registered;
  return Kept().emplace_back(std::move(subscription));
}

}  // namespace test
