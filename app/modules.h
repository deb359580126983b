#pragma once
// Joins the engine modules to an engine: their component types for scene files and their systems.
namespace engine {
class Engine;
}

void RegisterModules(engine::Engine& engine);
