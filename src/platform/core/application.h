#pragma once
// Application: process-wide settings the game reads or sets.
#include <string>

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

  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace engine
