/*
 * Turns each template into a switched-off description object, then passes the descriptions to the
 * scope's factories and sets the resulting characters out on a grid. Inject has to store the scope
 * before OnFirstFrame runs, because both factories are resolved from it there. The descriptions
 * are built once and shared by all rows.
 */
#include "game/sandbox/character_lineup.h"

#include <stdexcept>

#include "game/actors/character_container.h"
#include "game/actors/player_control.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"

namespace game {

void CharacterLineup::Inject(engine::di::Container& container) {
  _scope = &container;
}

CharacterContainer* CharacterLineup::Description(const std::shared_ptr<const engine::Prefab>& templ) {
  // An unset template gives a null description; OnFirstFrame skips it but leaves its place in the
  // row empty.
  if (!templ) return nullptr;
  engine::GameObject* holder = engine::GameObject::Create("Descriptions", &transform());
  holder->SetActive(false);  // descriptions are read, never run
  engine::GameObject* copy = engine::GameObject::Instantiate(*templ, &holder->transform());
  copy->name = templ->rootName();  // the body is named after it: "PlayerControl (Footballer)"
  auto* container = copy->GetComponent<CharacterContainer>();
  if (!container)
    throw std::invalid_argument(templ->file() + " has no CharacterContainer on its root object");
  return container;
}

void CharacterLineup::OnFirstFrame() {
  auto* players = _scope ? _scope->TryResolve<PlayerControl::Factory>() : nullptr;
  auto* opponents = _scope ? _scope->TryResolve<PlayerControl::NPCFactory>() : nullptr;
  // Checked before any description is instantiated, so a scene without the factories leaves no
  // copies behind.
  if (!players || !opponents)
    throw std::logic_error("CharacterLineup needs the combat scope's character factories");
  CharacterContainer* kinds[] = {Description(footballer), Description(defender), Description(goalkeeper)};
  const glm::quat facing = engine::Transform::Euler(glm::vec3(0.0f, facingYaw, 0.0f));
  const glm::vec3 origin = transform().position();
  for (int row = 0; row < rows; ++row) {
    for (int i = 0; i < 3; ++i) {
      if (!kinds[i]) continue;
      // Only column 0, the footballer, belongs to the player's side.
      PlayerControl* character = i == 0 ? players->Create(kinds[i]) : opponents->Create(kinds[i]);
      // The running row stands half a place aside, so that nobody hides behind the idle row.
      const float across = (float(i) - 1.0f + 0.5f * float(row % 2)) * spacing;
      // With spacing 1.6, row 0 stands at x offsets -1.6, 0 and 1.6, row 1 at -0.8, 0.8 and 2.4.
      // The offsets follow the world axes, whatever the lineup's own rotation.
      const glm::vec3 place = origin + glm::vec3(across, 0.0f, float(row) * rowGap);
      character->transform().SetPositionAndRotation(place, facing);
      if (row % 2 == 1) {
        character->SetBool("Run", true);
        character->SetBool("Move", true);
        character->SetFloat("Velocity Z", 100.0f);
      }
      created.push_back(character);
    }
  }
}

}  // namespace game
