/*
 * Places the match ball once the spawn actor grants a position. Inject fetches the match rules,
 * and ComputeCallback copies the template, hands the ball over and ends the director; a refusal
 * leads to a new request instead.
 */
#include "game/spawning/soccer_ball_mega_spawn_director.h"

#include <stdexcept>
#include <string>

#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"

namespace game {

void SoccerBallMegaSpawnDirector::Inject(engine::di::Container& container) {
  // A missing controller is tolerated here and reported only when a positive answer arrives.
  _soccerController = container.TryResolve<SoccerController>();
}

void SoccerBallMegaSpawnDirector::ComputeCallback(const SpawnActorCallback& callback) {
  if (callback.status != SpawnActorCallbackStatus::Positive || !callback.spawnPoint) return Compute();
  const std::string who = "SoccerBallMegaSpawnDirector on '" + gameObject().name + "'";
  // Both checks come before Instantiate, so a failure here leaves no copy to remove.
  if (!_soccerBall) throw std::logic_error(who + " has no ball template (_soccerBall)");
  if (!_soccerController) throw std::logic_error(who + " has no SoccerController in its injection scope");
  const SpawnPoint& at = *callback.spawnPoint;
  engine::GameObject* copy =
      engine::GameObject::Instantiate(*_soccerBall, at[0], engine::Transform::Euler(at[1]));
  auto* ball = copy->GetComponent<SoccerBall>();
  // This can only be known once the copy exists, so the copy is destroyed before the error is
  // thrown.
  if (!ball) {
    engine::GameObject::Destroy(copy);
    throw std::logic_error(who + ": the ball template " + _soccerBall->file() +
                           " has no SoccerBall on its root");
  }
  // The ball is handed over before Finish, so whoever hears the completion finds the rules already
  // holding it.
  _soccerController->SetSoccerBall(ball);
  Finish();
}

}  // namespace game
