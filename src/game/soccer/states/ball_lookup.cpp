/*
 * Both lookups answer nullptr when there is no ball to give, so callers test the result before
 * they use it; the collider's own object is asked before that of its rigid body.
 */
#include "game/soccer/states/ball_lookup.h"

#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

SoccerBall* BallOn(const engine::Collider& collider) {
  if (auto* ball = collider.gameObject().GetComponent<SoccerBall>()) return ball;
  if (engine::Rigidbody* body = collider.attachedRigidbody())
    return body->gameObject().GetComponent<SoccerBall>();
  return nullptr;
}

ISoccerBall* BallOf(const SoccerController* rules) {
  return rules ? rules->soccerBall() : nullptr;
}

}  // namespace game
