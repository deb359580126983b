/*
 * Builds the roots of the two data trees from the engine's folders and reads files whole. The
 * progress root ends in a slash and the packaged one does not, so text appended to them must allow
 * for that.
 */
#include "game/persistence/platform_specific_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/application.h"

namespace game {

std::string PlatformSpecificIO::PersistentDataPath() {
  return engine::Application::persistentDataPath() + "/GameData/";
}

std::string PlatformSpecificIO::PackagedDataPath() {
  return engine::Application::dataPath() + "/GameData";
}

std::string PlatformSpecificIO::GetFileNameWithoutExtension(const std::string& path) {
  // Only the last extension goes: "a.b.json" gives "a.b".
  return std::filesystem::path(path).stem().string();
}

std::string PlatformSpecificIO::ReadAllText(const std::string& filePath) {
  // Binary mode keeps the bytes as stored, with no line-end translation.
  std::ifstream in(filePath, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + filePath + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + filePath);
  return text.str();
}

}  // namespace game
