#pragma once
// A character's carry point: the world position of its "SoccerBallLocator" anchor, or of the
// character itself when its model has no such anchor.
#include <glm/vec3.hpp>

namespace game {

class IPlayerControl;

glm::vec3 CarryPoint(const IPlayerControl& character);

}  // namespace game
