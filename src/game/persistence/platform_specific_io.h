#pragma once
// PlatformSpecificIO: where the two data trees live on this platform and how their files are read.
//   progress tree:  <user data folder>/GameData/
//   read-only tree: <assets folder>/GameData (shipped with the game, index included)
#include <string>

namespace game {

class PlatformSpecificIO {
 public:
  static std::string PersistentDataPath();  // user data folder + "/GameData/"
  static std::string PackagedDataPath();    // the read-only data tree
  // "a/b/PlayerPrefsData.json" -> "PlayerPrefsData"
  static std::string GetFileNameWithoutExtension(const std::string& path);
  // Throws std::runtime_error naming the file when it cannot be read.
  static std::string ReadAllText(const std::string& filePath);
};

}  // namespace game
