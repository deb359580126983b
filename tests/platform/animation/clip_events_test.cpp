// Clip events: once per pass, in time order across layers, also within one long frame; delivered to
// receivers on the Animator's object and to the Animator's event.
#include <gtest/gtest.h>

#include <map>

#include "animation_fixture.h"
#include "platform/animation/animation_event_receiver.h"
#include "platform/animation/animator.h"
#include "support/kept_subscriptions.h"

using engine::animation::Animator;
using engine::animation::IAnimationEventReceiver;

namespace {

// Layer 0 loops a 1 s clip with A at 0.2, B at 0.5, C at 0.9; layer 1 loops one with Early at 0.05.
// "Once" (not looping) has End at its very end.
const char* kEvents = R"({
  "parameters": [{"name": "Once", "type": "trigger"}],
  "clips": [
    {"name": "Loop", "length": 1, "loop": true, "tracks": [{"bone": "A", "rotations": [[0, 0, 0, 0]]}],
     "events": [{"time": 0.9, "name": "C"}, {"time": 0.2, "name": "A"}, {"time": 0.5, "name": "B"}]},
    {"name": "Side", "length": 1, "loop": true, "tracks": [{"bone": "B", "rotations": [[0, 0, 0, 0]]}],
     "events": [{"time": 0.05, "name": "Early"}]},
    {"name": "Once", "length": 0.5, "tracks": [{"bone": "A", "rotations": [[0, 0, 0, 0]]}],
     "events": [{"time": 0.5, "name": "End"}]}
  ],
  "layers": [
    {"name": "Base Layer", "states": [{"name": "Loop", "clip": "Loop"}, {"name": "Once", "clip": "Once"}],
     "transitions": [{"from": "Loop", "to": "Once", "conditions": [{"parameter": "Once", "mode": "set"}]}]},
    {"name": "Upper", "weight": 1, "mask": ["B"], "states": [{"name": "Side", "clip": "Side"}]}
  ]
})";

std::vector<std::string> g_received;

class Receiver : public engine::Component, public IAnimationEventReceiver {
 public:
  void OnAnimationEvent(const std::string& name) override { g_received.push_back("receiver:" + name); }
};

class ClipEventsTest : public animation_test::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    g_received.clear();
    animator = MakeAnimator(kEvents);
    test::KeepForTest(
        animator->AnimationEvent.Subscribe([this](const std::string& name) { events.push_back(name); }));
  }
  Animator* animator = nullptr;
  std::vector<std::string> events;
};

TEST_F(ClipEventsTest, LongFramesDeliverEveryCrossedEventInTimeOrderAcrossLayers) {
  // Frames of 0.25 s: [0, .25) Early A | [.25, .5) nothing | [.5, .75) B | [.75, 1) C | [1, 1.25) Early A
  Frames(1, 0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"Early", "A"}));
  Frames(4, 0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"Early", "A", "B", "C", "Early", "A"}));
}

TEST_F(ClipEventsTest, EachEventFiresOncePerPassOfALoop) {
  Frames(140);  // 2.33 s of 1 s loops, frame by frame
  std::map<std::string, int> counts;
  for (const std::string& e : events) ++counts[e];
  EXPECT_EQ(counts, (std::map<std::string, int>{{"A", 3}, {"B", 2}, {"C", 2}, {"Early", 3}}));
}

TEST_F(ClipEventsTest, AnEventAtTheEndOfAClipThatDoesNotLoopFiresOnce) {
  animator->SetTrigger("Once");
  Frames(1);
  events.clear();
  Frames(120);  // the state stays on its last frame long after the end
  EXPECT_EQ(std::count(events.begin(), events.end(), "End"), 1);
}

TEST_F(ClipEventsTest, ReceiversOnTheObjectHearEventsBeforeTheEventListeners) {
  model->AddComponent<Receiver>();
  test::KeepForTest(animator->AnimationEvent.Subscribe(
      [](const std::string& name) { g_received.push_back("event:" + name); }));
  Frames(1, 0.25f);
  EXPECT_EQ(g_received, (std::vector<std::string>{"receiver:Early", "event:Early", "receiver:A", "event:A"}));
}

TEST_F(ClipEventsTest, AHandlerThatThrowsDoesNotStopTheOthers) {
  test::KeepForTest(animator->AnimationEvent.Subscribe([](const std::string& name) {
    if (name == "Early") throw std::runtime_error("handler failed");
  }));
  Frames(1, 0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"Early", "A"}));
  EXPECT_TRUE(log().Contains("handler failed"));
}

}  // namespace
