#pragma once
// The ball a perception reported: the SoccerBall on the collider's object or on the object of its
// rigid body.
namespace engine {
class Collider;
}

namespace game {

class SoccerBall;

SoccerBall* BallOn(const engine::Collider& collider);

}  // namespace game
