#pragma once
// Bone lookup for the animation components: the first object named `name` below `root`
// (depth first, children in order; root itself is not a candidate).
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::animation {

GameObject* FindDescendant(Transform& root, std::string_view name);

}  // namespace engine::animation
