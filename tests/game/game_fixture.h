#pragma once
// GameTest: the real game on the project's assets (build list, scenes, resources) with a fresh user
// data folder, test doubles of the platform services and a log capture. Boot() starts it as the
// executable does; the frame time is fixed at 1/60 s.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/boot/boot.h"
#include "game/options/game_options.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/service_doubles.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "support/engine_fixture.h"

namespace testing_support {

class GameTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    // The screen is the process's, not the engine's: a test that changed its shape leaves it so.
    engine::Screen::Set(1280, 720);
    _data = MakeTempFolder("soccer-game-data");
    _log = std::make_unique<engine::LogCapture>();
    _services = std::make_unique<InstalledServices>();
  }
  void TearDown() override {
    _engine.reset();
    _services.reset();
    _log.reset();
    std::filesystem::remove_all(_data);
  }

  // Starts the game as the executable does (a second call restarts it on the same data folder), with
  // the game's options, the scene of --scene (empty: the build list's first) and the random seed.
  void Boot(const game::GameOptions& options = {}, const std::string& scene = {}, uint64_t seed = 7) {
    _engine.reset();
    engine::Application::SetPersistentDataPath(_data.string());
    engine::Engine::Options engineOptions;
    engineOptions.seed = seed;
    _engine = std::make_unique<engine::Engine>(engineOptions);
    engine::di::InstallInjection(*_engine);
    engine::Application::SetDataPath(_engine->assetsRoot().string());
    engine::Application::SetTargetFrameRate(-1);
    engine::RegisterPlatformModules(*_engine);
    game::Boot(*_engine, options, scene);
  }

  // Ends the running game (as quitting does); Boot starts it again.
  void Shutdown() { _engine.reset(); }
  engine::Engine& engine() { return *_engine; }
  engine::LogCapture& log() { return *_log; }
  RecordingAnalytics& analytics() { return _services->analytics; }
  ScriptedRewardedVideos& videos() { return _services->videos; }
  const std::filesystem::path& dataFolder() const { return _data; }
  std::filesystem::path RecordPath() const {
    return _data / "GameData/Data/PlayerPrefsData/PlayerPrefsData.json";
  }

  template <class T>
  T& Service() {
    return *_engine->rootContainer().Resolve<T>();
  }
  // The progress record the running game plays on.
  game::PlayerPrefsData& Record() { return Service<game::IGameDataControl>().GetPlayerPrefsData(); }
  void Frames(int n) { _engine->RunFrames(n, kFrame); }
  // Runs frames until done() holds; fails the test after maxFrames.
  int RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return i;
      _engine->Step(kFrame);
    }
    ADD_FAILURE() << "condition not reached in " << maxFrames << " frames";
    return maxFrames;
  }
  std::set<std::string> LoadedScenes() const {
    auto names = _engine->scenes().LoadedSceneNames();
    return {names.begin(), names.end()};
  }
  std::string ActiveScene() const {
    auto* s = _engine->scenes().GetActiveScene();
    return s ? s->name() : "";
  }
  bool Idle() const {
    return !_engine->scenes().HasPendingOperations() && _engine->routines().runningCount() == 0;
  }

  static std::string ReadFile(const std::filesystem::path& path) { return ReadTextFile(path); }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    WriteTextFile(path, text);
  }

 private:
  std::filesystem::path _data;
  std::unique_ptr<engine::LogCapture> _log;
  std::unique_ptr<InstalledServices> _services;
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testing_support
