#pragma once
// MegaPool: the one front every caller copies and removes pooled objects through.
//
// The caller names a pool object: an object that may carry a PoolManager. When it does, the call
// goes to that pool; when it does not (or no pool object is given), the engine's plain copy and
// destroy are used, so the same calling code runs with or without pooling. A plain copy keeps the
// engine's copy name ("... (Clone)") and is not a pool member; Despawn destroys it.
//
//   GameObject* fx = MegaPool::Instantiate(&GlobalPool::Instance()->gameObject(), effect, at, rotation);
//   MegaPool::Despawn(fx);  // back to its pool, or destroyed
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class PoolMember;

class MegaPool {
 public:
  static bool PoolExist(const engine::GameObject* poolObject);
  static bool IsPoolMember(const engine::GameObject& object, PoolMember*& member);

  static engine::GameObject* Instantiate(engine::GameObject* poolObject,
                                         const std::shared_ptr<const engine::Prefab>& templ,
                                         glm::vec3 position, glm::quat rotation,
                                         engine::Transform* parent = nullptr, bool pullFromRoot = false);
  // Throws std::invalid_argument when poolObject carries no PoolManager.
  static engine::GameObject* PreSpawn(engine::GameObject* poolObject,
                                      const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 position,
                                      glm::quat rotation, engine::Transform* parent = nullptr);
  // Back to its pool when a pool made it, otherwise destroyed. Throws std::invalid_argument
  // ("Trying to delete object that do not exist") for null.
  static void Despawn(engine::GameObject* object);
};

}  // namespace game
