/*
 * Passes the caller's engine through a fixed sequence of platform registration functions, keeping
 * no state of its own.
 */
#include "modules.h"

#include "platform/animation/register.h"
#include "platform/camera/camera_system.h"
#include "platform/core/engine.h"
#include "platform/physics/register.h"
#include "platform/render/render_system.h"
#include "platform/services/local_services.h"

// Each engine module adds its registration here.
void RegisterModules(engine::Engine& engine) {
  engine::RegisterLocalPlatformComponents(engine);  // interface, audio
  // The remaining calls receive just the engine's component registry, while the one above takes
  // the whole engine.
  engine::RegisterPhysicsComponents(engine.registry());
  engine::RegisterAnimationComponents(engine.registry());
  engine::RegisterCameraComponents(engine.registry());
  engine::RegisterRenderComponents(engine.registry());
}
