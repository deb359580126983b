#pragma once
// Small decorative components. ConfettiWinObject switches the level's confetti on at a goal;
// SpinPivot circles its object around a pivot; RotateCube spins an object about its up axis;
// JumpShot and JumpSlashVFX show effect objects when asked; VFXBoxerGloves marks an effect object.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Prefab;
}

namespace game {

class SoccerController;

class ConfettiWinObject : public engine::Component {
 public:
  std::vector<engine::GameObject*> confetti;  // inactive until the goal

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;

 private:
  SoccerController* _soccerController = nullptr;
  engine::Subscription _goal;
};

class SpinPivot : public engine::Component {
 public:
  glm::vec3 spinXYZ{0.0f, 1.0f, 0.0f};
  float speed = 90.0f;  // degrees per second
  engine::Transform* pivot = nullptr;
  void OnUpdate() override;
};

class RotateCube : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;
  void OnUpdate() override;
};

class JumpShot : public engine::Component {
 public:
  engine::GameObject* energe = nullptr;
  engine::GameObject* shotFX = nullptr;
  engine::GameObject* startPosition = nullptr;
  void warmupShot();
  void shot();
};

class JumpSlashVFX : public engine::Component {
 public:
  std::shared_ptr<const engine::Prefab> slashTemplate;
  engine::GameObject* startPosition = nullptr;
  engine::GameObject* JumpSlash();
};

class VFXBoxerGloves : public engine::Component {};

}  // namespace game
