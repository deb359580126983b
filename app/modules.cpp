#include "modules.h"

#include "platform/core/engine.h"

// Each engine module adds its registration here.
void RegisterModules(engine::Engine& engine) {
  (void)engine;
}
