/*
 * Keeps one table from type name to creator function, shared by all the static methods; New looks
 * the name up and calls the creator, giving the caller a fresh record to own.
 */
#include "game/persistence/record_types.h"

#include <map>
#include <stdexcept>

#include "game/persistence/player_prefs_data.h"

namespace game {
namespace {

std::map<std::string, RecordTypes::Create>& Table() {
  // Built on first use, so a registration made during static initialisation elsewhere still finds
  // a ready table.
  static std::map<std::string, RecordTypes::Create> table = [] {
    std::map<std::string, RecordTypes::Create> t;
    t[PlayerPrefsData::kTypeName] = [] { return std::unique_ptr<SerializableObject>(new PlayerPrefsData()); };
    return t;
  }();
  return table;
}

}  // namespace

bool RecordTypes::Has(const std::string& typeName) {
  return Table().count(typeName) != 0;
}

std::unique_ptr<SerializableObject> RecordTypes::New(const std::string& typeName) {
  auto it = Table().find(typeName);
  if (it == Table().end()) throw std::runtime_error("'" + typeName + "' names no record type");
  return it->second();
}

void RecordTypes::Register(const std::string& typeName, Create create) {
  // Registering a name again replaces its creator.
  Table()[typeName] = std::move(create);
}

void RecordTypes::Unregister(const std::string& typeName) {
  Table().erase(typeName);
}

}  // namespace game
