#pragma once
// ComponentRegistry: the component types that scene and template files may name.
// Each entry has a factory (default construction) and a function that reads the editor fields.
// Modules register their types explicitly (no static registration, which static linking would drop).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/field_reader.h"

namespace engine {

class Component;

class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(FieldReader&, Component&)> readFields;
  };

  template <class T>
  void Register(const std::string& typeName, std::function<void(FieldReader&, T&)> fields = {}) {
    Entry entry;
    entry.create = [] { return std::unique_ptr<Component>(new T()); };
    if (fields) {
      entry.readFields = [fields](FieldReader& reader, Component& c) { fields(reader, static_cast<T&>(c)); };
    }
    _entries[typeName] = std::move(entry);
  }

  const Entry* Find(const std::string& typeName) const {
    auto it = _entries.find(typeName);
    return it == _entries.end() ? nullptr : &it->second;
  }
  bool Has(const std::string& typeName) const { return _entries.count(typeName) != 0; }

 private:
  std::map<std::string, Entry> _entries;
};

}  // namespace engine
