/*
 * Looks up the anchor on every call and returns a copy of its position, so a moving character must
 * be asked again.
 */
#include "game/soccer/states/carry_point.h"

#include "game/actors/i_player_control.h"
#include "platform/core/transform.h"

namespace game {

glm::vec3 CarryPoint(const IPlayerControl& character) {
  if (const engine::Transform* anchor = character.GetServiceLocator("SoccerBallLocator"))
    return anchor->position();
  return character.transform().position();
}

}  // namespace game
