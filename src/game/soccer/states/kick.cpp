/*
 * Releases the ball, works out the launch vector and applies it, then turns the kicker's body
 * towards the target. The aim blend goes on after Kick returns, driven by a tween, so the kicker
 * has to outlive that tween.
 */
#include "game/soccer/states/kick.h"
#include "game/soccer/ball_flight.h"

#include <memory>

#include <glm/geometric.hpp>

#include "game/actors/i_actor_locomotion.h"
#include "game/actors/i_player_control.h"
#include "game/persistence/game_data_control.h"
#include "game/soccer/i_soccer_ball.h"
#include "platform/animation/aim_ik.h"
#include "platform/core/transform.h"
#include "platform/services/platform_services.h"
#include "platform/tween/tweens.h"

namespace game {

void Kick(ISoccerBall& ball, IPlayerControl& kicker, IActorLocomotion& locomotion, glm::vec3 from,
          glm::vec3 to, KickShape shape, engine::Object& link) {
  // The goalkeeper's ReadTheKick follows the ball only while it has no owner, so this release lets
  // it see the flight.
  ball.SetOwner(nullptr);
  // Lift is added after normalising, so it also adds speed: a level direction with lift 0.5 has
  // length about 1.12. The two points must differ to give a direction.
  glm::vec3 direction = glm::normalize(to - from) + glm::vec3(0, shape.lift, 0);
  if (shape.throughTarget) {
    // Force over mass gives the speed, and the solved velocity is turned back by mass over force,
    // because AddForce takes the force separately. With length 1.2, force 6 and mass 0.5 the speed
    // is 14.4, and 14.4 × 0.5 / 6 is 1.2 again.
    const BallFlight flight = ball.Flight();
    const float speed = glm::length(direction) * shape.force / flight.mass;
    direction =
        LaunchVelocityThrough(ball.transform().position(), to, speed, flight) * flight.mass / shape.force;
  }
  ball.AddForce(direction, shape.force);
  // Kick leaves the collision off; for a pass, PassAction::Advance turns it on again.
  if (engine::Collider* collider = ball.Collider()) kicker.IgnoreCollision(*collider, true);
  locomotion.SetTarget(to);
  locomotion.SetAim(true);

  // The weight lives on the heap, shared by the callbacks, since they run after this function's
  // locals are gone.
  auto ik = std::make_shared<float>(0.0f);
  IPlayerControl* self = &kicker;
  engine::Tweens::To([ik] { return *ik; }, [ik](float v) { *ik = v; }, 1.0f, 0.5f)
      ->SetLoops(2, engine::LoopType::Yoyo)
      .SetLink(link)
      .OnUpdate([ik, self] {
        if (auto* solver = self->aimIK()) solver->positionWeight = *ik;
      });
}

void PulseIfVibrating(IGameDataControl* gameDataControl, engine::HapticPulse pulse) {
  if (!gameDataControl || gameDataControl->GetPlayerPrefsData().vibration != 1) return;
  if (engine::PlatformServices::HasHaptics()) engine::PlatformServices::haptics().Pulse(pulse);
}

}  // namespace game
