// Index files of the data storage: any text must give folders and files inside the storage root, or
// fail with a std::runtime_error (which start-up reports); nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "game/persistence/data_storage.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto index = fuzz::WriteInput("GameData/Data/IndexedData.json", data, size);
  const std::string root = (fuzz::Scratch() / "GameData").string();
  game::DataIO io(root, index.string(), "GameData");
  game::DataSerializer serializer(index.string());
  try {
    io.ReadIndex();
    serializer.ReadTypes();
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (const auto& [folder, files] : io.storage)
    for (const std::string& file : files)
      if (file.compare(0, root.size(), root) != 0) std::abort();  // an entry outside the root
  return 0;
}
