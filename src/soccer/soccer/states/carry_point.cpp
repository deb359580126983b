/*
 * Picks the point where a character carries the ball: its "SoccerBallLocator" transform, or the
 * character's own position when there is none.
 */
#include "soccer/soccer/states/carry_point.h"

#include "platform/core/transform.h"
#include "soccer/actors/i_player_control.h"

namespace game {

glm::vec3 CarryPoint(const IPlayerControl& character) {
  if (const engine::Transform* anchor = character.GetServiceLocator("SoccerBallLocator"))
    return anchor->position();
  return character.transform().position();
}

}  // namespace game
