#pragma once
// The interface component types that scene and template files may name, and the operations their
// buttons may bind to by name.
namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterUiComponents(engine::ComponentRegistry& registry);
}
