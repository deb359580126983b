/*
 * Turns a record into text and writes it to its own file. Save wraps Write, which checks every
 * condition before the file is touched, and raises the event once whichever way the write ends.
 */
#include "game/persistence/serializable_object.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/persistence/atomic_write.h"
#include "game/persistence/storage_root.h"

namespace game {

std::string SerializableObject::ToString() const {
  return std::string("Base Type: ") + TypeName() + "\nName: " + serializedName + "\nPath: " + serializedPath;
}

std::string SerializableObject::SerializedText() const {
  // ordered_json keeps insertion order, so members appear in the file in the order ToJson adds
  // them.
  return ToJson().dump(2) + "\n";
}

void SerializableObject::Save() {
  try {
    Write();
  } catch (...) {
    SaveDataEvent.Invoke();  // the values changed all the same: views show what the game plays on
    // Rethrows the same exception with its type intact, so the caller still learns the reason.
    throw;
  }
  SaveDataEvent.Invoke();
}

void SerializableObject::Write() const {
  if (serializedPath.empty())
    throw std::runtime_error(std::string("Cannot save ") + TypeName() + ": the record has no file");
  if (fileHoldsOtherRecords)
    throw std::runtime_error(std::string("Cannot save ") + TypeName() + ": it was read from the list file " +
                             serializedPath + ", which holds other records too");
  if (!savingUnavailable.empty())
    throw std::runtime_error(std::string("Cannot save ") + TypeName() + ": " + savingUnavailable);
  // The check runs on every save because serializedPath is a public field that may have changed;
  // an empty storageRoot skips it.
  if (!storageRoot.empty() && !StorageRoot(storageRoot).Contains(serializedPath))
    throw std::runtime_error(std::string("Cannot save ") + TypeName() + ": " + serializedPath +
                             " lies outside the data folder " + storageRoot);
  WriteFileAtomically(serializedPath, SerializedText());
}

}  // namespace game
