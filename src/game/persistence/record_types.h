#pragma once
// RecordTypes: the factory that maps a storage folder name to the record type of the same name.
// PlayerPrefsData is known from the start; other record types register themselves by name.
#include <functional>
#include <memory>
#include <string>

#include "game/persistence/serializable_object.h"

namespace game {

class RecordTypes {
 public:
  using Create = std::function<std::unique_ptr<SerializableObject>()>;

  static bool Has(const std::string& typeName);
  // Throws std::runtime_error when no record type has that name.
  static std::unique_ptr<SerializableObject> New(const std::string& typeName);
  static void Register(const std::string& typeName, Create create);
  static void Unregister(const std::string& typeName);

  template <class T>
  static void Register() {
    Register(T::kTypeName, [] { return std::unique_ptr<SerializableObject>(new T()); });
  }
};

}  // namespace game
