#pragma once
// The ball a perception reported (the SoccerBall on the collider's object or on the object of its
// rigid body), and the match rules' ball (none without match rules or before the ball is spawned).
namespace engine {
class Collider;
}

namespace game {

class SoccerBall;
class ISoccerBall;
class SoccerController;

SoccerBall* BallOn(const engine::Collider& collider);
ISoccerBall* BallOf(const SoccerController* rules);

}  // namespace game
