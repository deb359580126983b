#pragma once
// Registers the animation components for scene and template files:
//   "Animator": controller (asset path), speed, unscaledTime
//   "AimIK": positionWeight, target (object ref), targetPosition, axis, bones, boneWeights, head
namespace engine {
class ComponentRegistry;
}

namespace engine {
void RegisterAnimationComponents(ComponentRegistry& registry);
}
