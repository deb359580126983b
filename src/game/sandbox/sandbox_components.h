#pragma once
// The developer showcases' component types that scene files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterSandboxComponents(engine::ComponentRegistry& registry);
}
