#include "soccer/soccer/states/ball_lookup.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "soccer/soccer/soccer_ball.h"

namespace game {

SoccerBall* BallOn(const engine::Collider& collider) {
  if (auto* ball = collider.gameObject().GetComponent<SoccerBall>()) return ball;
  if (engine::Rigidbody* body = collider.attachedRigidbody())
    return body->gameObject().GetComponent<SoccerBall>();
  return nullptr;
}

}  // namespace game
