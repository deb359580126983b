#pragma once
// WeaponsSandboxTimer: a developer driver for trying the weapons out. Every `interval` seconds it
// fires the bow, swings a melee wedge at `swingAt` along its forward axis and strikes the blizzard
// at `blizzardAt` (each when given).
#include "platform/core/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WeaponsSandboxTimer : public engine::Component {
 public:
  float interval = 2.0f;
  engine::GameObject* bow = nullptr;
  engine::Transform* swingAt = nullptr;
  float swingRadius = 2.0f;
  float swingAngle = 90.0f;
  float swingLifetime = 0.6f;
  engine::GameObject* blizzard = nullptr;
  engine::Transform* blizzardAt = nullptr;

  void OnUpdate() override;

 private:
  float _elapsed = 0.0f;
  int _round = 0;
};

}  // namespace game
