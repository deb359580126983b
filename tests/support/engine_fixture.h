#pragma once
// EngineTest: a fresh engine per test, seeded, with a fixed frame time and a log capture.
// Tests write small scene and template files into a temporary assets folder with WriteAsset.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  engine::Engine& engine() { return *_engine; }
  engine::LogCapture& log() { return *_log; }
  void Frames(int n, float dt = kFrame) { _engine->RunFrames(n, dt); }
  // Writes text to <temporary assets>/relativePath and returns relativePath.
  std::string WriteAsset(const std::string& relativePath, const std::string& text);
  const std::filesystem::path& assets() const { return _assets; }

 private:
  std::filesystem::path _assets;
  std::unique_ptr<engine::LogCapture> _log;
  std::unique_ptr<engine::Engine> _engine;
};

// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// A whole file as text ("" when it cannot be read), and a file written whole (its folders made).
std::string ReadTextFile(const std::filesystem::path& path);
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace testing_support
