#pragma once
// HealthBarControl: a health bar and an optional trailing flash bar.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/routine_handle.h"
#include "platform/tween/ease.h"

namespace game {

class AbstractBar;

class HealthBarControl : public engine::Component {
 public:
  AbstractBar* flashBar = nullptr;  // optional
  AbstractBar* healthBar = nullptr;
  float _maxHealth = 100.0f;
  float _health = 100.0f;
  float setHealthAnimationTime = 0.5f;
  float waitTime = 0.7f;
  float setFlashAnimationTime = 2.0f;

  void Init(float max, float health);
  void Rebuild(float max, float health) { Init(max, health); }
  void SetHealth(float health);
  // Eases the bars to health (HealthAnimation), replacing an animation still running.
  void SetHealthAnimation(float health);
  // The health bar eases to target, then after waitTime the flash bar follows.
  engine::Routine HealthAnimation(float target);
  // Units from start to target over duration along the curve (elapsed frame time per frame).
  static engine::Routine SetHealthOverTime(AbstractBar* bar, float target, float start, float duration,
                                           engine::Ease curve);

 private:
  engine::RoutineHandle _animation;
};

}  // namespace game
