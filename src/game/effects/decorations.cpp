/*
 * Small effects that either run each frame, scaled by frame time, or wait for a call or a goal.
 * ConfettiWinObject needs Inject before OnFirstFrame, which dereferences the controller that
 * Inject stores.
 */
#include "game/effects/decorations.h"

#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/di/container.h"
#include "platform/tween/tweens.h"

namespace game {

void ConfettiWinObject::Inject(engine::di::Container& container) {
  _soccerController = container.Resolve<SoccerController>();
}

void ConfettiWinObject::OnFirstFrame() {
  // The handler holds its own copy of the list, so objects added to confetti after this point are
  // not switched on.
  _goal = _soccerController->Goal.Subscribe([list = confetti] {
    for (engine::GameObject* o : list)
      if (o) o->SetActive(true);
  });
}

void SpinPivot::OnUpdate() {
  if (!pivot) return;
  transform().RotateAround(pivot->position(), spinXYZ, speed * engine::Time::deltaTime());
}

void RotateCube::OnUpdate() {
  transform().Rotate(glm::vec3(0.0f, kDegreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

void JumpShot::warmupShot() {
  if (!energe) return;
  energe->SetActive(false);
  // Shrunk to nothing while still inactive, so the object never shows at its old size before
  // growing over half a second.
  energe->transform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::LocalScale(energe->transform(), glm::vec3(1.0f), 0.5f);
  energe->SetActive(true);
}

void JumpShot::shot() {
  if (shotFX) shotFX->SetActive(true);
}

// Without a startPosition the slash appears at this object's own place and rotation. Returns the
// new copy, or null without a template.
engine::GameObject* JumpSlashVFX::JumpSlash() {
  if (!slashTemplate) return nullptr;
  glm::vec3 p = startPosition ? startPosition->transform().position() : transform().position();
  glm::quat r = startPosition ? startPosition->transform().rotation() : transform().rotation();
  return engine::GameObject::Instantiate(*slashTemplate, p, r);
}

}  // namespace game
