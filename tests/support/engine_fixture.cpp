/*
 * Gives each engine test a world of its own: a temporary assets folder, a log capture and a
 * freshly seeded engine. SetUp builds them in that order, and TearDown destroys the engine first,
 * then the capture, then the folder. The free functions handle text files and temporary folders
 * for other fixtures too.
 */
#include "support/engine_fixture.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/di/injection.h"

namespace testing_support {

std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
  static std::atomic<int> counter{0};
  // The process id separates parallel runs and the counter separates folders within one, as in
  // prefix-4711-0 and then prefix-4711-1.
  auto p = std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears leftovers of an earlier process that had the same id.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

void EngineTest::SetUp() {
  _assets = MakeTempFolder("soccer-test-assets");
  // The shipped fonts, which every label draws with (linked: removing the folder leaves them).
  std::filesystem::create_directory_symlink(engine::Engine::DefaultAssetsRoot() / "Fonts", _assets / "Fonts");
  // Created before the engine so that messages from its construction are captured.
  _log = std::make_unique<engine::LogCapture>();
  engine::Engine::Options options;
  options.assetsRoot = _assets;
  options.seed = 12345;
  _engine = std::make_unique<engine::Engine>(options);
  engine::di::InstallInjection(*_engine);
  engine::Application::SetTargetFrameRate(-1);
}

void EngineTest::TearDown() {
  _engine.reset();
  _log.reset();
  std::filesystem::remove_all(_assets);
}

std::string EngineTest::WriteAsset(const std::string& relativePath, const std::string& text) {
  auto full = _assets / relativePath;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
  return relativePath;
}

}  // namespace testing_support
