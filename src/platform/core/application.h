#pragma once
// Application: process-wide settings the game reads or sets.
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  // Frames per second the windowed loop aims for; -1 means the display's rate (vsync).
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();

  // Folder of files the game writes (saved record, analytics, log); created on demand.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Read-only data shipped with the game (the assets folder).
  static const std::string& dataPath();
  static void SetDataPath(std::string path);

  // What the screen shows now ("menu", "play", ...), named by the game when its screen changes, so
  // that measurements taken per frame (--frame-stats) can be told apart by it. Empty until set;
  // names are cut to kScreenStateSize - 1 bytes (kept without allocating).
  static constexpr size_t kScreenStateSize = 32;
  static void SetScreenState(std::string_view name);
  static std::string_view screenState();

  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace engine
