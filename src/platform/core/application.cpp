/*
 * Keeps the process-wide settings in one static record that is built the first time a function
 * here asks for it. Quit only raises a flag, which stays up until ResetQuit lowers it.
 */
#include "platform/core/application.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {
namespace {
struct AppState {
  int targetFrameRate = -1;
  std::string persistentDataPath;
  std::string dataPath;
  bool quit = false;
  char screenState[Application::kScreenStateSize] = {};
  size_t screenStateLength = 0;
};
AppState& App() {
  static AppState state;
  return state;
}
}  // namespace

void Application::SetTargetFrameRate(int fps) {
  App().targetFrameRate = fps;
}
int Application::targetFrameRate() {
  return App().targetFrameRate;
}
const std::string& Application::persistentDataPath() {
  return App().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
  App().persistentDataPath = std::move(path);
}
const std::string& Application::dataPath() {
  // Filled from the current engine's assets root on first use and then kept; with no engine the
  // path stays empty and the next call tries again.
  if (App().dataPath.empty() && Engine::HasCurrent()) App().dataPath = Engine::Get().assetsRoot().string();
  return App().dataPath;
}
void Application::SetDataPath(std::string path) {
  App().dataPath = std::move(path);
}
void Application::SetScreenState(std::string_view name) {
  AppState& app = App();
  // A 40-byte name keeps its first 31 bytes. No terminator is written, so screenStateLength alone
  // marks the end.
  app.screenStateLength = std::min(name.size(), kScreenStateSize - 1);
  std::copy_n(name.data(), app.screenStateLength, app.screenState);
}
// The view points into the static buffer, so the next SetScreenState changes the bytes under it.
std::string_view Application::screenState() {
  return {App().screenState, App().screenStateLength};
}
void Application::Quit() {
  App().quit = true;
}
bool Application::quitRequested() {
  return App().quit;
}
void Application::ResetQuit() {
  App().quit = false;
}

}  // namespace engine
