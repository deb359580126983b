// soccer: the game's executable. Parses the command line (the engine's options and the game's),
// sets up the engine and the game, and runs the windowed or the headless frame loop.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "game/boot/boot.h"
#include "game/boot/level_validator.h"
#include "game/boot/soak.h"
#include "game/options/game_options.h"
#include "platform/app/app_identity.h"
#include "platform/app/assets_root.h"
#include "platform/app/backend.h"
#include "platform/app/command_line.h"
#include "platform/app/platform_modules.h"
#include "platform/app/run_header.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/world_hash.h"
#include "platform/di/injection.h"
#include "platform/input/input_recorder.h"
#include "platform/services/local_services.h"

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) makes a write past it fail with an error the save reports,
  // instead of ending the game by a signal with nothing said.
  std::signal(SIGXFSZ, SIG_IGN);
  const engine::AppIdentity app{"soccer", "Soccer", GAME_VERSION};
  const char* name = app.name.c_str();
  game::GameOptions gameOptions;
  const std::vector<engine::CommandLineOption> gameCommandLine = game::GameCommandLineOptions(gameOptions);
  engine::AppOptions options;
  try {
    options = engine::ParseCommandLine(argc, argv, gameCommandLine);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "%s: %s\n%s", name, e.what(), engine::UsageText(app, gameCommandLine).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::UsageText(app, gameCommandLine).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts(engine::VersionText(app).c_str());
    return 0;
  }

  const std::filesystem::path assetsRoot =
      options.assetsDir.empty() ? engine::FindAssetsRoot(app) : std::filesystem::path(options.assetsDir);

  if (gameOptions.validateLevels) {
    game::ValidationOptions validation;
    validation.searchInputs = gameOptions.search;
    validation.keeperShots = gameOptions.keeperShots;
    validation.untilWon = gameOptions.untilWon;
    validation.jobs = gameOptions.jobs;
    validation.seed = options.seed;
    validation.levelFile = gameOptions.levelFile;
    validation.assetsDir = assetsRoot.string();
    try {
      const std::vector<game::LevelReport> reports = game::ValidateLevels(validation);
      std::fputs((gameOptions.json ? game::ValidationJson(reports)
                                   : game::ValidationTable(reports, gameOptions.aimGrid))
                     .c_str(),
                 stdout);
      const bool allGood = std::all_of(reports.begin(), reports.end(), [](auto& r) { return r.ok(); });
      return allGood ? 0 : 1;
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "%s: %s\n", name, e.what());
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name, e.what());
      return 1;
    }
  }

  std::string dataDir = options.dataDir.empty() ? engine::DefaultDataDir(app) : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create the data folder %s: %s\n", name, dataDir.c_str(),
                 ec.message().c_str());
    return 1;
  }
  engine::Application::SetPersistentDataPath(dataDir);
  // The backend writes the run's header line once it knows the graphics; start-up waits for it.
  engine::Debug::HoldUntilHeader();
  if (options.log) engine::Debug::EnableStdout(true);
  if (!options.headless) engine::Debug::SetLogFile(dataDir + "/log.txt");
  engine::Screen::Set(options.width, options.height);

  engine::Engine::Options engineOptions;
  engineOptions.assetsRoot = assetsRoot;
  engineOptions.seed = options.seed;
  // Not on main's stack: in the browser, RunWindowed hands the frames to the browser and leaves
  // main by the browser's own way out, which unwinds main's stack; the engine must stay.
  engine::Engine& engine = *new engine::Engine(engineOptions);
  auto finish = [&engine](int status) {
    delete &engine;
    return status;
  };
  engine::di::InstallInjection(engine);
  engine::Application::SetDataPath(engine.assetsRoot().string());
  engine::Debug::Log("Assets: " + engine.assetsRoot().string());

  // Counted for --fail-on-error: test and tool runs want to know that something went wrong.
  static int errorsLogged = 0;
  engine::Debug::AddSink([](engine::LogKind kind, std::string_view) {
    if (kind == engine::LogKind::Error) ++errorsLogged;
  });

  try {
    engine::RegisterPlatformModules(engine);
    engine::InstallLocalServices(engine, options.settings, options.headless);
    game::Boot(engine, gameOptions, options.scene);
    if (gameOptions.soak > 0) game::SoakPlayer::Start(engine, gameOptions.soak, options.seed);
  } catch (const std::invalid_argument& e) {
    // A setting or a start position the game does not have: a bad command line.
    engine::WriteRunHeader(app, options.seed, "none (the game did not start)");
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return finish(2);
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    engine::WriteRunHeader(app, options.seed, "none (the game did not start)");
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return finish(1);
  }
  engine::InputRecorder recorder;
  if (!options.recordScript.empty()) {
    try {
      recorder.Start(options.recordScript);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name, e.what());
      return 1;
    }
  }
  const int status = options.headless ? engine::RunHeadless(engine, options, app)
                                      : engine::RunWindowed(engine, options, app);
  recorder.Flush();
  if (options.worldHash)
    std::printf("world hash: %016llx\n", static_cast<unsigned long long>(engine::WorldHash(engine)));
  if (status == 0 && options.failOnError && errorsLogged > 0) {
    std::fprintf(stderr, "%s: %d error(s) were logged\n", name, errorsLogged);
    return finish(3);
  }
  return finish(status);
}
