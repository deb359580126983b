/*
 * Plays one area strike as a single routine: marker, delay, falling projectile, explosion, marker
 * removal. Each Launch starts its own routine with its own copies, so strikes may overlap. Objects
 * are held through handles because each wait gives other code time to remove them, and a missing
 * template only drops its own part of the show.
 */
#include "game/combat/weapons/ability_blizzard.h"

#include <memory>

#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"

namespace game {

namespace {

constexpr float kMarkerScale = 0.25f;
constexpr float kMarkerScaleTime = 0.3f;
constexpr float kMarkerSpin = 600.0f;
constexpr float kDropHeight = 10.0f;

engine::GameObject* Copy(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 at) {
  if (!templ) return nullptr;
  return MegaPool::Instantiate(&GlobalPool::Instance()->gameObject(), templ, at, glm::quat(1, 0, 0, 0));
}

}  // namespace

void AbilityBlizzard::Launch(glm::vec3 position) {
  StartRoutine(Blizzard(position));
}

void AbilityBlizzard::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Launch(glm::vec3(0.0f));
}

engine::Routine AbilityBlizzard::Blizzard(glm::vec3 position) {
  engine::Handle<engine::GameObject> marker = Copy(aimingMarker, position);
  if (engine::GameObject* m = marker.get()) {
    m->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::LocalScale(m->transform(), glm::vec3(kMarkerScale), kMarkerScaleTime)
        ->SetEase(engine::Ease::OutBack);
    // The spin is a total angle, not a speed: with the default times the 600 degrees are spread
    // over 1 + 1 + 1 = 3 seconds, which covers the delay, the fall and a further second.
    engine::Tweens::LocalRotateEuler(m->transform(), {0.0f, kMarkerSpin, 0.0f},
                                     launchDelayTime + launchTime + 1.0f);
  }

  co_await engine::WaitSeconds{launchDelayTime};

  // Without a projectile template this handle is empty, so arrived starts out true, the wait below
  // is skipped and the explosion follows the launch delay at once.
  engine::Handle<engine::GameObject> falling =
      Copy(fallingProjectile, position + glm::vec3(0.0f, kDropHeight, 0.0f));
  // Shared with the tween, which may outlive this routine.
  auto arrived = std::make_shared<bool>(falling.get() == nullptr);
  if (engine::GameObject* f = falling.get()) {
    engine::Tweens::Move(f->transform(), position, launchTime)
        ->SetEase(engine::Ease::Flash)
        .OnComplete([arrived] { *arrived = true; });
  }
  // The falling copy may be removed before it lands (its tween dies with it).
  while (!*arrived && falling.get()) co_await engine::NextFrame{};

  if (falling.get()) MegaPool::Despawn(falling.get());
  Copy(explosion, position);
  if (engine::GameObject* m = marker.get()) {
    // The marker goes back to the pool only when it has shrunk. The callback captures the handle,
    // not the pointer, since the marker may be gone by then.
    engine::Tweens::LocalScale(m->transform(), glm::vec3(0.0f), kMarkerScaleTime)->OnComplete([marker] {
      if (engine::GameObject* done = marker.get()) MegaPool::Despawn(done);
    });
  }
}

}  // namespace game
