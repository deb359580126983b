/*
 * Creates a copy of a template at a place the actor's locator finds, in one synchronous call.
 * RequireLocator turns a missing locator into an error that names the actor's object, while a
 * disabled actor or a failed search gives null, so callers must check the result.
 */
#include "game/spawning/spawn_at_free_place.h"

#include <stdexcept>

#include "game/pools/mega_pool.h"
#include "game/spawning/i_spawn_locator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

ISpawnLocator& RequireLocator(ISpawnLocator* locator, const engine::GameObject& actor) {
  if (!locator)
    throw std::logic_error(
        "Spawn actor on '" + actor.name +
        "' has no spawn locator (a PointLocator, SphereLocator or AreaLocator on its object)");
  return *locator;
}

engine::GameObject* SpawnAtFreePlace(const engine::GameObject& actor, bool enabled, ISpawnLocator* locator,
                                     uint32_t avoidingLayers,
                                     const std::shared_ptr<const engine::Prefab>& templ,
                                     glm::vec3 halfExtension, engine::Transform* parent, bool poolFromRoot) {
  // Tested before the locator is required, so a disabled actor without a locator returns null and
  // does not throw.
  if (!enabled) return nullptr;
  auto points = RequireLocator(locator, actor)
                    .GetAvailableSpawnLocation(halfExtension, avoidingLayers, kSpawnLocatorIterations);
  if (!points) return nullptr;
  // The place holds the position first and the Euler angles in degrees second; the angles are
  // turned into a rotation here.
  return MegaPool::Instantiate(nullptr, templ, (*points)[0], engine::Transform::Euler((*points)[1]), parent,
                               poolFromRoot);
}

}  // namespace game
