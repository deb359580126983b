#pragma once
// The node interfaces of the trigger-driven spawn chain: ISpawnDirectorNode (decides what to create
// and when), ISpawnActorNode (runs its directors one after another and places what they create) and
// ISpawnActorGroup (starts its actors and reports when all have finished).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class ISpawnLocator;

using SpawnTemplate = std::shared_ptr<const engine::Prefab>;

class ISpawnDirectorNode {
 public:
  virtual ~ISpawnDirectorNode() = default;
  virtual void Invoke() = 0;
  virtual void Complited() = 0;
};

class ISpawnActorNode {
 public:
  virtual ~ISpawnActorNode() = default;
  virtual int CurrentSpawnDirector() const = 0;
  virtual void Invoke() = 0;
  virtual void Complited() = 0;
  virtual void Enable(bool value) = 0;
  virtual bool IsEnable() const = 0;
  virtual const std::vector<engine::Handle<ISpawnDirectorNode>>& SpawnDirectors() = 0;
  virtual ISpawnLocator* SpawnLocator() = 0;
  virtual uint32_t AvoidingLayers() const = 0;
  virtual void SetAvoidingLayers(uint32_t mask) = 0;
  virtual engine::GameObject* Spawn(const SpawnTemplate& templ, glm::vec3 halfExtension) = 0;
  virtual engine::GameObject* Spawn(const SpawnTemplate& templ, glm::vec3 halfExtension,
                                    engine::Transform* parent, bool poolFromRoot) = 0;
};

class ISpawnActorGroup {
 public:
  virtual ~ISpawnActorGroup() = default;
  virtual const std::vector<engine::Handle<ISpawnActorNode>>& SpawnActors() const = 0;
  virtual void Invoke() = 0;
  virtual void Complited() = 0;
  virtual void Enable(bool value) = 0;
  virtual bool IsEnable() const = 0;
};

}  // namespace game
