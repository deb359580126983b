// The pointer and key state per frame, fed by scripts and by queued events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/di/injection.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::Input;
using engine::InputScript;
using engine::InputSystem;
using engine::KeyCode;

// Records what Input reports in every frame's update hook.
struct Sample {
  // Frame numbers start at 1, so a probe that exists before the first frame keeps the sample of
  // frame n at index n - 1 of its list; the tests index samples on that basis.
  int frame;
  bool pressed, held, released;
  glm::vec2 position;
  bool space;
  bool focusLost;
};
// Appends one sample per OnUpdate call, reading Input while the frame is running. The one-frame
// flags have to be caught there, since a check made after Frames(n) would see just the state left
// by the last frame.
class Probe : public engine::Component {
 public:
  std::vector<Sample> samples;
  void OnUpdate() override {
    samples.push_back({engine::Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                       Input::GetMouseButtonUp(0), Input::mousePosition(), Input::GetKeyDown(KeyCode::Space),
                       Input::focusLost()});
  }
};

class InputTest : public testing_support::EngineTest {
 protected:
  // Call this before Frames(), otherwise the first samples are missing and the index no longer
  // matches the frame number.
  Probe& MakeProbe() { return *engine::GameObject::Create("Probe")->AddComponent<Probe>(); }
  // Frames (1-based) on which a sample field was true.
  template <class F>
  static std::vector<int> FramesWhere(const Probe& p, F field) {
    // The result keeps frame order and leaves out frames where the field was false. Comparing it
    // with a whole list therefore also proves that the flag was off on the other sampled frames.
    std::vector<int> out;
    for (const Sample& s : p.samples)
      if (field(s)) out.push_back(s.frame);
    return out;
  }
};

TEST_F(InputTest, ScriptedPressHoldReleaseLandOnTheirFrames) {
  Probe& probe = MakeProbe();
  InputSystem::Get().SetScript(
      InputScript::Parse("3 down 100 200\n"
                         "5 move 150 210\n"
                         "7 up\n"
                         "9 key space\n"));
  // Ten frames run one past the last event, so the space key's down flag is also seen to go away
  // again on frame 10.
  Frames(10);
  using V = std::vector<int>;
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.pressed; }), V({3}));
  // Held is already true on the press frame and already false on the release frame, so a press on
  // 3 and a release on 7 give 3 to 6.
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.held; }), V({3, 4, 5, 6}));
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.released; }), V({7}));
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.space; }), V({9}));
  EXPECT_EQ(probe.samples[3].position, glm::vec2(100, 200));  // frame 4
  EXPECT_EQ(probe.samples[4].position, glm::vec2(150, 210));  // frame 5
  // The "up" line carries no coordinates, so the position from the move on frame 5 must still
  // stand on frame 7.
  EXPECT_EQ(probe.samples[6].position, glm::vec2(150, 210));  // released where the pointer was
}

TEST_F(InputTest, ATapWithinOneFrameIsPressedThenReleasedNextFrame) {
  Probe& probe = MakeProbe();
  // The tap puts press and release on frame 2. The release is put off to frame 3, so code that
  // polls the held state still sees the button down for one frame.
  InputSystem::Get().SetScript(InputScript().Tap(2, {10, 20}));
  Frames(4);
  using V = std::vector<int>;
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.pressed; }), V({2}));
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.held; }), V({2}));
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.released; }), V({3}));
}

TEST_F(InputTest, QueuedEventsFromTheWindowGoThroughTheSameRules) {
  Probe& probe = MakeProbe();
  InputSystem& input = InputSystem::Get();
  // One frame runs before the pushes, so samples[0] is untouched by them and the first queued
  // event shows up in samples[1], which is frame 2.
  Frames(1);
  // Down, up, down again before one frame: one change per frame, in order.
  input.Push(engine::InputEvent::Down({1, 1}));
  input.Push(engine::InputEvent::Up({2, 2}));
  input.Push(engine::InputEvent::Down({3, 3}));
  // Three button changes need three frames: press on 2, release on 3, press on 4. Folding them
  // into one frame would lose the middle release.
  Frames(3);
  // An ASSERT, because the lines below index up to samples[3] and must not run on a shorter list.
  ASSERT_EQ(probe.samples.size(), 4u);
  EXPECT_TRUE(probe.samples[1].pressed);
  EXPECT_TRUE(probe.samples[2].released);
  EXPECT_TRUE(probe.samples[3].pressed);
  EXPECT_EQ(probe.samples[3].position, glm::vec2(3, 3));
  // A second down while held is no change; an up with nothing held is ignored.
  input.Push(engine::InputEvent::Down({4, 4}));
  // The repeated Down is taken up in frame 5, while the button is still held from frame 4. Pressed
  // must stay false, or a single hold would count as two clicks.
  Frames(1);
  EXPECT_FALSE(probe.samples.back().pressed);
  EXPECT_TRUE(probe.samples.back().held);
}

TEST_F(InputTest, SecondsAndPercentagesResolveAgainstTimeAndScreen) {
  // The percentages are worked out against this size, so it has to be in place before the frame on
  // which the event fires.
  engine::Screen::Set(800, 600);
  Probe& probe = MakeProbe();
  // At 60 frames per second, 0.1 s is reached on frame 6 (6/60 s).
  InputSystem::Get().SetScript(InputScript::Parse("# comment\n\n0.1s down 50% 25%   # trailing\n"));
  Frames(8);
  // Screen is set through a static call, so the size is changed back here, before the ASSERT below
  // can leave the test early. The samples are already recorded and do not change with it.
  engine::Screen::Set(1280, 720);
  std::vector<int> pressed = FramesWhere(probe, [](const Sample& s) { return s.pressed; });
  ASSERT_EQ(pressed, std::vector<int>({6}));
  // 50% of 800 is 400 and 25% of 600 is 150.
  EXPECT_EQ(probe.samples[5].position, glm::vec2(400, 150));
}

TEST_F(InputTest, LosingFocusReleasesWhatIsHeldAndIsReportedForOneFrame) {
  Probe& probe = MakeProbe();
  // Pointer and key both go down on frame 2 and the script has no "up" for either, so the release
  // seen on frame 4 can come from the blur alone.
  InputSystem::Get().SetScript(InputScript::Parse("2 down 10 10\n2 keydown space\n4 blur\n"));
  Frames(6);
  using V = std::vector<int>;
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.focusLost; }), V({4}));
  EXPECT_EQ(FramesWhere(probe, [](const Sample& s) { return s.released; }), V({4}));
  EXPECT_FALSE(probe.samples.back().held);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "a key held when focus went is released too";
}

TEST(InputScriptTest, MalformedLinesAreReportedWithSourceAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"3 jump 1 2", "script:1: unknown action 'jump'"},
      {"\n0 down 1 2", "script:2: '0' is neither a frame number"},
      {"5 down 1", "script:1: 'down' expects X Y"},
      {"5 move a 2", "script:1: expected a coordinate"},
      {"5 key hyperspace", "script:1: unknown key 'hyperspace'"},
      {"x", "script:1: expected '<frame or seconds> <action> ...'"},
      {"5 blur now", "script:1: 'blur' takes no arguments"},
      // Events at a time or place that is not a number would never fire or land anywhere.
      {"5 down nan 2", "script:1: expected a coordinate"},
      {"5 move 1 inf%", "script:1: expected a coordinate"},
      {"\n\n5 tap -infinity 2", "script:3: expected a coordinate"},
      {"nans down 1 2", "script:1: 'nans' is neither"},
      {"infs up", "script:1: 'infs' is neither"},
      {"1e400s up", "script:1: '1e400s' is neither"},
  };
  for (const Case& c : cases) {
    // ADD_FAILURE does not end the test, so the remaining cases still run when one text is wrongly
    // accepted. An exception that is not a std::runtime_error is not caught here and fails the
    // test.
    try {
      InputScript::Parse(c.text, "script");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(InputScriptTest, MissingFileNamesThePath) {
  try {
    InputScript::Load("/nonexistent/input.txt");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/input.txt"), std::string::npos);
  }
}

TEST(InputScriptTest, AnEndlessSourceStopsAtTheSizeCap) {
  try {
    // /dev/zero has no end, so the loader has to stop by the amount it has read; waiting for the
    // end of the file would hang the test.
    InputScript::Load("/dev/zero");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/dev/zero: the input script is larger than 256 MiB"),
              std::string::npos)
        << e.what();
  }
}

// Uses no fixture and runs no frame: the static queries must still answer with false or zero when
// nothing has fed them.
TEST(InputTestNoEngineSystem, QueriesReadAsNothingPressed) {
  engine::Engine e;
  engine::di::InstallInjection(e);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
