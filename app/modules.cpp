#include "modules.h"

#include "platform/core/engine.h"
#include "platform/services/local_services.h"

// Each engine module adds its registration here.
void RegisterModules(engine::Engine& engine) {
  engine::RegisterLocalPlatformComponents(engine);  // interface, audio
  (void)engine;
}
