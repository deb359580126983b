#pragma once
// CameraSystem: the engine's cameras, virtual cameras and brains, and the late-phase update of the
// brains. Added to the engine by the first camera component that is enabled.
#include <vector>

#include "platform/core/engine_system.h"

namespace engine {

class Camera;
class VirtualCamera;
class CameraBrain;

class CameraSystem : public EngineSystem {
 public:
  // After the late-phase tweens (Order -100), so a tweened target or lens is seen this frame.
  int Order() const override { return 50; }
  void OnLatePhase() override;
  void OnPhysicsStep(float dt) override;

  static CameraSystem& Get();     // of the current engine (added on first use)
  static CameraSystem* TryGet();  // of the current engine, or nullptr

  std::vector<Camera*> cameras;  // enabled, in order of enabling
  std::vector<VirtualCamera*> virtualCameras;
  std::vector<CameraBrain*> brains;
  long long NextActivationStamp() { return ++_stamp; }

 private:
  long long _stamp = 0;
};

// Registers Camera, VirtualCamera, CameraBrain and TimelinePlayer for scene files.
class ComponentRegistry;
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
