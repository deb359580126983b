#include "platform/camera/camera_system.h"

#include "platform/camera/camera_brain.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace engine {

CameraSystem& CameraSystem::Get() {
  return Engine::Get().GetOrAddSystem<CameraSystem>();
}

CameraSystem* CameraSystem::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<CameraSystem>() : nullptr;
}

// By index over the live list: a brain's update may enable or disable cameras and brains (a brain
// removed meanwhile is not updated; one added is updated from this frame).
void CameraSystem::OnLatePhase() {
  for (size_t i = 0; i < brains.size(); ++i) {
    CameraBrain* b = brains[i];
    if (b->updateMethod != BrainUpdateMethod::LateUpdate) continue;
    Engine::Get().Guarded(
        [&] { b->ManualUpdate(b->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); });
  }
}

void CameraSystem::OnPhysicsStep(float dt) {
  for (size_t i = 0; i < brains.size(); ++i) {
    CameraBrain* b = brains[i];
    if (b->updateMethod == BrainUpdateMethod::PhysicsStep)
      Engine::Get().Guarded([&] { b->ManualUpdate(dt); });
  }
}

}  // namespace engine
