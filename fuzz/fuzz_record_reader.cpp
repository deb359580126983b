// Record files of the data storage: any text must load as a record, with defaults for what does not
// fit, or fail with a std::runtime_error (which the storage reports); nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "game/persistence/data_storage.h"
#include "game/persistence/player_prefs_data.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzz::WriteInput("GameData/Data/PlayerPrefsData/PlayerPrefsData.json", data, size);
  game::DataSerializer serializer((fuzz::Scratch() / "GameData/Data/IndexedData.json").string());
  serializer.storage[game::PlayerPrefsData::kTypeName];
  try {
    serializer.LoadFile(game::PlayerPrefsData::kTypeName, path.string());
  } catch (const std::runtime_error&) {
  }
  return 0;
}
