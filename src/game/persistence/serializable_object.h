#pragma once
// SerializableObject: the base of every record type kept as JSON in the data storages.
// A record knows the file it was read from; Save() writes it back there (whole, atomically) and then
// raises SaveDataEvent so that views can refresh, also when the write failed: the game plays on with
// the values in memory, and the views show those.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/event.h"

namespace game {

class SerializableObject {
 public:
  virtual ~SerializableObject() = default;

  // Never serialised: file name without extension, and full path of the file the record came from.
  std::string serializedName;
  std::string serializedPath;
  // Set by the storage for a record read from a list file of several records: Save() refuses to
  // write this one record over the others.
  bool fileHoldsOtherRecords = false;
  // Set by the storage: the folder Save() may write in (links resolved; empty: anywhere), and why
  // saving is unavailable (empty: it is available), e.g. another copy of the game holds the folder.
  std::string storageRoot;
  std::string savingUnavailable;
  engine::Event<> SaveDataEvent;

  // The record's type name, which is also the name of its folder in a storage.
  virtual const char* TypeName() const = 0;

  virtual std::string ToString() const;
  virtual void Compare() {}
  // Writes the record to serializedPath, then raises SaveDataEvent. A write failure propagates as a
  // std::runtime_error naming the file, after the event; the file keeps its old text.
  virtual void Save();
  virtual void ResolveInitialData() {}

  // The record's members as a JSON object, in declaration order.
  virtual nlohmann::ordered_json ToJson() const = 0;
  // Fills public fields from a JSON object by member name, member by member: missing members keep the
  // field's value, unknown members are ignored, a member that does not fit its type gets the field's
  // default and one out of its range a sound value. Returns one line per member that was not taken as
  // it stood ("member 'currency': ..."). Throws std::runtime_error when the value is not an object.
  virtual std::vector<std::string> FromJson(const nlohmann::ordered_json& json) = 0;

  // The file text: the indented JSON (two spaces per level) and a final line break.
  std::string SerializedText() const;

 private:
  void Write() const;
};

}  // namespace game
