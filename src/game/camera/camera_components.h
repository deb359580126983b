#pragma once
// The camera rig's component types that scene and template files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterCameraComponents(engine::ComponentRegistry& registry);
}
