/*
 * Hands the engine's registry to the physics, animation, camera and render modules in turn, then
 * the engine itself to the last call, which can therefore reach more than the registry.
 */
#include "platform/app/platform_modules.h"

#include "platform/animation/animation_components.h"
#include "platform/camera/camera_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_components.h"
#include "platform/render/render_system.h"
#include "platform/services/local_services.h"

namespace engine {

void RegisterPlatformModules(Engine& engine) {
  RegisterPhysicsComponents(engine.registry());
  RegisterAnimationComponents(engine.registry());
  RegisterCameraComponents(engine.registry());
  RegisterRenderComponents(engine.registry());
  RegisterLocalPlatformComponents(engine);  // interface and audio
}

}  // namespace engine
