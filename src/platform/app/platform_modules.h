#pragma once
// Joins every engine module to an engine: the component types that scene and template files may
// name (physics, animation, cameras, rendering, interface, audio) and the systems they need.
// The executable and the game's scenario tests both call it, so a scene loads the same way in each.
namespace engine {

class Engine;

void RegisterPlatformModules(Engine& engine);

}  // namespace engine
