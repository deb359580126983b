#pragma once
// CameraGear: one group of broadcast cameras. SetTarget makes every camera of the group follow and
// look at a target, and binds the group's timeline (its second output track) to the main camera's
// brain so the timeline cuts between them. Activating the gear's object makes its cameras live.
#include <vector>

#include "platform/core/component.h"

namespace engine {
class VirtualCamera;
class Transform;
}  // namespace engine

namespace game {

class CameraController;

// Marks a virtual camera of a gear.
class BroadcastingCamera : public engine::Component {};
// Marks the object of a gear that carries its timeline player.
class CameraDirector : public engine::Component {};

class CameraGear : public engine::Component {
 public:
  std::vector<BroadcastingCamera*> _broadcastingCameras;  // set in the scene
  CameraDirector* _cameraDirector = nullptr;              // set in the scene; may be missing
  std::vector<engine::VirtualCamera*> _virtualCamera;     // filled by SetTarget

  void SetTarget(engine::Transform* target);

  void Inject(engine::di::Container& container) override;

 private:
  CameraController* _cameraController = nullptr;
};

}  // namespace game
