#pragma once
// IMegaSpawnActor: knows where to create. It serves spawn directors (answering each request with a
// free place from its locator) and also places objects itself on request (Spawn).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/spawning/spawn_request.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/rx/from_routine.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class IMegaSpawnDirector;
class ISpawnLocator;

class IMegaSpawnActor {
 public:
  virtual ~IMegaSpawnActor() = default;

  virtual ISpawnLocator* SpawnLocator() const = 0;
  virtual void SetSpawnLocator(ISpawnLocator* locator) = 0;
  virtual const std::vector<engine::Handle<engine::GameObject>>& SpawnDirectorsList() const = 0;
  virtual const std::vector<engine::Handle<IMegaSpawnDirector>>& SpawnDirectors() const = 0;
  virtual void AddSpawnDirector(IMegaSpawnDirector& director) = 0;
  virtual uint32_t AvoidingLayers() const = 0;
  virtual void Enable(bool value) = 0;
  virtual bool IsEnable() const = 0;
  virtual void SetAvoidingLayers(uint32_t mask) = 0;
  // The routine behind one answer: waits, asks the locator, delivers one callback and completes.
  virtual engine::Routine ComputeSpawnPositionForObject(glm::vec3 halfExtension, uint32_t layerMask,
                                                        engine::rx::Observer<SpawnActorCallback> observer,
                                                        engine::rx::CancellationToken cancellation) = 0;
  // A plain copy of the template at a free place now, or null (disabled, or no place found).
  virtual engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& templ,
                                    glm::vec3 halfExtension) = 0;
  virtual engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& templ,
                                    glm::vec3 halfExtension, engine::Transform* parent,
                                    bool poolFromRoot) = 0;
};

}  // namespace game
