#pragma once
// ComponentRegistry: the component types that scene and template files may name.
// Each entry has a factory (default construction), a function that reads the editor fields, and the
// type's copy step: what a copy of a live object carries over beyond the fields its file gave it
// (GameObject::Instantiate of an object). Modules register their types explicitly (no static
// registration, which static linking would drop).
//
//   registry.Register<Light>("Light", ReadLightFields)
//       .Copies(&Light::color, &Light::intensity);            // members copied, references remapped
//   registry.Register<Body>("Body", ReadBodyFields)
//       .CopiesWith([](const Body& from, Body& to, const CopyMap&) { to.SetMass(from.mass()); });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/component.h"
#include "platform/core/copy_map.h"
#include "platform/core/field_reader.h"

namespace engine {

class Component;

class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(FieldReader&, Component&)> readFields;
    std::function<void(const Component&, Component&, const CopyMap&)> copy;  // may be empty
  };

  template <class T>
  class Registration {
   public:
    explicit Registration(Entry& entry) : _entry(entry) {}
    // The copy step: fn(original, copy, map) after the copy's fields were read from the file.
    Registration& CopiesWith(std::function<void(const T&, T&, const CopyMap&)> fn) {
      _entry.copy = [fn = std::move(fn)](const Component& from, Component& to, const CopyMap& map) {
        fn(static_cast<const T&>(from), static_cast<T&>(to), map);
      };
      return *this;
    }
    // The copy step as a list of members (of T or its bases): each is copied, references remapped.
    template <class... Members>
    requires(std::is_member_object_pointer_v<Members>&&...) Registration& Copies(Members... members) {
      return CopiesWith([members...](const T& from, T& to, const CopyMap& map) {
        ((to.*members = map.Value(from.*members)), ...);
      });
    }

   private:
    Entry& _entry;
  };

  template <class T>
  Registration<T> Register(const std::string& typeName, std::function<void(FieldReader&, T&)> fields = {}) {
    Entry& entry = _entries[typeName];
    entry = Entry{};
    entry.name = typeName;
    entry.create = [] { return std::unique_ptr<Component>(new T()); };
    if (fields) {
      entry.readFields = [fields](FieldReader& reader, Component& c) { fields(reader, static_cast<T&>(c)); };
    }
    _byType[std::type_index(typeid(T))] = &entry;
    return Registration<T>(entry);
  }

  const Entry* Find(const std::string& typeName) const {
    auto it = _entries.find(typeName);
    return it == _entries.end() ? nullptr : &it->second;
  }
  // The entry of a live component's own (most derived) type, or nullptr when it is not registered.
  const Entry* FindType(const Component& component) const {
    auto it = _byType.find(std::type_index(typeid(component)));
    return it == _byType.end() ? nullptr : it->second;
  }
  bool Has(const std::string& typeName) const { return _entries.count(typeName) != 0; }
  // Every registered type, by name.
  const std::map<std::string, Entry>& entries() const { return _entries; }

 private:
  std::map<std::string, Entry> _entries;  // node-based: entries keep their address
  std::map<std::type_index, Entry*> _byType;
};

}  // namespace engine
