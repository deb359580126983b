// The golden traces: the game booted on a fresh data folder with a fixed seed, played from the main
// menu's play button to the win screen of its first level by input only (good taps, then a shot away
// from the keeper), gives one debug log and one world hash. They are kept for three seeds (the seed
// picks the keeper's saves, the idle poses and the celebrations) in
// tests/data/golden/menu_to_win.seed-<seed>.trace, so that a change that alters play shows as a diff.
// The run's input is recorded on the way and replayed on a fresh start: the replay gives the same
// trace. After a change of play that is meant, write the trace anew with
//   scripts/write_golden.sh
// and commit it with the change. scripts/check_determinism.sh runs them again and again.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/play/play_fixture.h"
#include "game/ui/play_button.h"
#include "platform/core/time.h"
#include "platform/core/world_hash.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/ui/rect_transform.h"

namespace {

namespace fs = std::filesystem;

const char* const kRewriteCommand = "scripts/write_golden.sh";

fs::path GoldenPath(uint64_t seed) {
  return fs::path(SOCCER_TEST_DATA_DIR) / "golden" / ("menu_to_win.seed-" + std::to_string(seed) + ".trace");
}

// What `diff -u` says about two texts (the trace's own lines, so the output stays readable).
std::string Diff(const std::string& expected, const std::string& actual, const fs::path& folder) {
  const fs::path a = folder / "expected.trace", b = folder / "actual.trace";
  testing_support::WriteTextFile(a, expected);
  testing_support::WriteTextFile(b, actual);
  const std::string command = "diff -u '" + a.string() + "' '" + b.string() + "' 2>&1 | head -n 80";
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class GoldenTraceTest : public testing_support::PlayTest, public testing::WithParamInterface<uint64_t> {
 protected:
  // The debug log so far, one entry a line (errors marked), with the data folder's path replaced and
  // without the audio device's line (it tells of the machine, not of play), then the frame count
  // and the world hash.
  std::string Trace() {
    std::ostringstream out;
    const std::string folder = dataFolder().string();
    for (const engine::LogEntry& e : log().entries()) {
      std::string text = e.text;
      if (text.rfind("Audio: ", 0) == 0) continue;
      for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "<data>");
      out << (e.kind == engine::LogKind::Error ? "ERROR: " : "") << text << "\n";
    }
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(engine::WorldHash(engine())));
    out << "frames: " << engine::Time::frameCount() << "\nworld hash: " << hash << "\n";
    return out.str();
  }

  // A fresh data folder and a fresh start with the seed.
  void FreshStart() {
    Shutdown();
    fs::remove_all(dataFolder());
    fs::create_directories(dataFolder());
    log().Clear();
    Boot({}, {}, GetParam());
  }
};

TEST_P(GoldenTraceTest, FromTheMenuToTheWinScreenPlaysAsRecordedAndReplaysTheSame) {
  const fs::path golden = GoldenPath(GetParam());
  const fs::path work = testing_support::MakeTempFolder("soccer-golden");
  const fs::path recording = work / "menu_to_win.input";
  FreshStart();
  auto recorder = std::make_unique<engine::InputRecorder>();
  recorder->Start(recording.string());

  RunUntil([&] { return engine::GameObject::FindObjectOfType<game::PlayButton>() != nullptr; });
  Frames(10);
  const glm::vec2 play = engine::GameObject::FindObjectOfType<game::PlayButton>()
                             ->GetComponent<engine::ui::RectTransform>()
                             ->screenRect()
                             .center();
  engine::InputSystem::Get().Push(engine::InputEvent::Down(play));
  engine::InputSystem::Get().Push(engine::InputEvent::Up(play));
  RunUntil([&] { return ActiveScene() == "Level_1_1"; });
  WatchLevel();
  AttackWithGoodTaps();
  ShootAwayFromTheKeeper();
  ASSERT_EQ(goals, 1) << "the scripted play did not score";
  engine::GameObject* gui = engine::GameObject::Find("InGameGUI");
  ASSERT_NE(gui, nullptr);
  engine::Transform* win = gui->transform().Find("EndScreens/WinScreen");
  ASSERT_NE(win, nullptr);
  RunUntil([&] { return win->gameObject().activeInHierarchy(); });
  Frames(30);
  const int frames = engine::Time::frameCount();
  const std::string trace = Trace();
  recorder.reset();

  if (std::getenv("SOCCER_WRITE_GOLDEN")) {
    testing_support::WriteTextFile(golden, trace);
    std::printf("wrote %s\n", golden.string().c_str());
  } else {
    const std::string expected = fs::exists(golden) ? testing_support::ReadTextFile(golden) : "";
    EXPECT_TRUE(expected == trace) << "The play from the menu to the win screen changed (" << golden.string()
                                   << "). If the change is meant, write the traces anew with\n  "
                                   << kRewriteCommand << "\nand commit them. The difference:\n"
                                   << Diff(expected, trace, work);
  }

  // The recorded input, replayed on a fresh start, gives the same run.
  FreshStart();
  engine::InputSystem::Get().SetScript(engine::InputScript::Load(recording.string()));
  Frames(frames);
  const std::string replayed = Trace();
  EXPECT_TRUE(replayed == trace) << "The replay of " << recording.string() << " differs:\n"
                                 << Diff(trace, replayed, work);
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenTraceTest, testing::Values(7u, 11u, 23u),
                         [](const testing::TestParamInfo<uint64_t>& seed) {
                           return "Seed" + std::to_string(seed.param);
                         });

}  // namespace
