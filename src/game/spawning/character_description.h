#pragma once
// CharacterDescription: the character description a spawn director hands to a character factory.
// A level names it either as a description template ({"asset": "Templates/Characters/X.json"}, a
// template whose root carries a CharacterContainer) or as an object of its own file carrying one
// ({"ref": id}). A template is copied once, inactive, under the director's object, so the factory
// reads a live description that nothing runs.
#include <memory>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/prefab.h"

namespace engine {
class Component;
class FieldReader;
class GameObject;
}  // namespace engine

namespace game {

class CharacterContainer;

class CharacterDescription {
 public:
  CharacterDescription() = default;
  explicit CharacterDescription(CharacterContainer* container);
  explicit CharacterDescription(std::shared_ptr<const engine::Prefab> templ) : _template(std::move(templ)) {}

  // Reads {"asset": ...} or {"ref": ...}; a referenced object must carry a CharacterContainer.
  void Read(engine::FieldReader& f, std::string_view field);
  bool empty() const { return !_container && !_template; }

  // The live description; copies the template under owner's object on first use. Throws
  // std::logic_error naming owner's object when there is none or the template has no
  // CharacterContainer.
  CharacterContainer& Get(engine::Component& owner);

 private:
  engine::Handle<CharacterContainer> _container;
  std::shared_ptr<const engine::Prefab> _template;
};

}  // namespace game
