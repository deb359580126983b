/*
 * Writes the default progress record when nothing at all bears its file name. The record's folder
 * must exist by then, because the atomic write puts its temporary file there; a failed write
 * throws to the caller.
 */
#include "game/persistence/data_resolver.h"

#include <filesystem>

#include "game/persistence/atomic_write.h"
#include "platform/core/application.h"
#include "platform/core/log.h"

namespace game {

PlayerPrefsDataResolver::PlayerPrefsDataResolver(std::string relativeStoragePath)
    : _relativeStoragePath(std::move(relativeStoragePath)) {}

std::string PlayerPrefsDataResolver::FilePath() const {
  // The type name serves twice, as folder and as file: <data
  // folder>/GameData/Data/<type>/<type>.json.
  return engine::Application::persistentDataPath() + _relativeStoragePath + "/" + PlayerPrefsData::kTypeName +
         "/" + PlayerPrefsData::kTypeName + ".json";
}

void PlayerPrefsDataResolver::Resolve(std::vector<PlayerPrefsData*>&) {
  const std::string text = PlayerPrefsData::Defaults().SerializedText();
  const std::string path = FilePath();
  std::error_code ec;
  // symlink_status: a link counts as there (its target is not ours to write through).
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  WriteFileAtomically(path, text);
  engine::Debug::Log("Wrote the default progress record " + path);
}

}  // namespace game
