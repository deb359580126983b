/*
 * Resolves a character description in two stages. Read stores either a template or a handle to an
 * existing container, and Get turns a template into a live container when first asked, then keeps
 * its handle for later calls.
 */
#include "game/spawning/character_description.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "game/actors/character_container.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"

namespace game {

CharacterDescription::CharacterDescription(CharacterContainer* container) : _container(container) {}

void CharacterDescription::Read(engine::FieldReader& f, std::string_view field) {
  // An absent field leaves the description unchanged; the complaint comes from Get if it is still
  // empty.
  if (!f.Has(field)) return;
  // A template path, else a reference; when neither reads, the template's error is the one to show.
  try {
    f.Field(field, _template);
    return;
  } catch (const engine::SceneError&) {
    // Saved now, since inside the inner handler the current exception is the second one.
    std::exception_ptr asTemplate = std::current_exception();
    try {
      CharacterContainer* container = nullptr;
      f.Field(field, container);
      _container = engine::Handle<CharacterContainer>(container);
    } catch (const engine::SceneError&) {
      std::rethrow_exception(asTemplate);
    }
  }
}

CharacterContainer& CharacterDescription::Get(engine::Component& owner) {
  // A live container wins over the template; if the handle yields none, the template is copied
  // again.
  if (CharacterContainer* live = _container.get()) return *live;
  const std::string who = "'" + owner.gameObject().name + "'";
  if (!_template) throw std::logic_error("Spawn director on " + who + " has no character description");
  engine::GameObject* holder = engine::GameObject::Create("Descriptions", &owner.transform());
  // Switched off before the copy is made, so the copy is never active under it.
  holder->SetActive(false);
  engine::GameObject* copy = engine::GameObject::Instantiate(*_template, &holder->transform());
  auto* container = copy->GetComponent<CharacterContainer>();
  if (!container)
    throw std::logic_error("Spawn director on " + who + ": the description " + _template->file() +
                           " has no CharacterContainer on its root object");
  _container = engine::Handle<CharacterContainer>(container);
  return *container;
}

}  // namespace game
