#pragma once
// The direct, synchronous placement both kinds of spawn actor offer: a plain copy of the template
// (through the pool front, with no pool object) at the place the locator finds for the half-size
// with the actor's avoiding layers, or null when the actor is disabled or no place is found within
// 40 tries. Throws std::logic_error naming the actor's object when it has no locator.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class ISpawnLocator;

constexpr int kSpawnLocatorIterations = 40;

// The actor's locator, or the error that it has none.
ISpawnLocator& RequireLocator(ISpawnLocator* locator, const engine::GameObject& actor);

engine::GameObject* SpawnAtFreePlace(const engine::GameObject& actor, bool enabled, ISpawnLocator* locator,
                                     uint32_t avoidingLayers,
                                     const std::shared_ptr<const engine::Prefab>& templ,
                                     glm::vec3 halfExtension, engine::Transform* parent, bool poolFromRoot);

}  // namespace game
