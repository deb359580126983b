#pragma once
// MegaSpawnActor: a spawn actor placed in a level. It owns the spawn locator on its own object (the
// where) and serves the spawn directors on its object and its active descendants (the what).
//
// A level places one spawn actor object per thing to create: the object's position and rotation
// are where it appears when the object carries a PointLocator; an AreaLocator with a mesh picks free
// places inside that mesh's box instead. The directors sit on the same object or on its children:
//
//   {"name": "Striker", "position": [0, 0, -12], "rotation": [0, 0, 0],
//    "components": [{"type": "PointLocator"}, {"type": "MegaSpawnActor"},
//                   {"type": "PlayerMegaSpawnDirector", "_characterContainer": {"asset": "..."}}]}
//
// The directors find their factories and the match rules in the combat scene's scope, so a level
// scene that carries spawn actors has a scene context under the combat scene's:
//
//   {"name": "SceneContext", "components": [{"type": "SceneContext", "parentScene": "CombatScene"}]}
//
// The conversation, on the engine's streams: a director pushes a request into its Output; the actor
// waits 0.05 s of game time, asks its locator (with the request's own mask, 40 tries) and answers
// with a SpawnActorCallback; the director creates its object, or asks again after a refusal. When a
// director completes its Output the actor completes as a node (its CompleteSubject), so an actor with
// several directors completes when the first of them finishes; the others still finish their work.
//
// Directors are collected when the actor is created, before any director's first frame, so every
// first request finds the actor listening. Spawn (synchronous) uses avoidingLayers instead.
#include <vector>

#include "game/spawning/base_mega_spawn_node.h"
#include "game/spawning/i_mega_spawn_actor.h"
#include "platform/core/handle.h"

namespace game {

class MegaSpawnActor : public BaseMegaSpawnNode, public IMegaSpawnActor {
 public:
  static constexpr float kAnswerDelay = 0.05f;

  bool enable = true;
  uint32_t avoidingLayers = 0;

  void OnCreate() override;

  ISpawnLocator* SpawnLocator() const override { return _spawnLocator; }
  void SetSpawnLocator(ISpawnLocator* locator) override { _spawnLocator = locator; }
  const std::vector<engine::Handle<engine::GameObject>>& SpawnDirectorsList() const override {
    return _spawnDirectorsList;
  }
  const std::vector<engine::Handle<IMegaSpawnDirector>>& SpawnDirectors() const override {
    return _spawnDirectors;
  }
  void AddSpawnDirector(IMegaSpawnDirector& director) override;
  uint32_t AvoidingLayers() const override { return avoidingLayers; }
  void SetAvoidingLayers(uint32_t mask) override { avoidingLayers = mask; }
  void Enable(bool value) override { enable = value; }
  bool IsEnable() const override { return enable; }

  // The cancellation token is not looked at: an answer, once asked for, is always delivered.
  engine::Routine ComputeSpawnPositionForObject(glm::vec3 halfExtension, uint32_t layerMask,
                                                engine::rx::Observer<SpawnActorCallback> observer,
                                                engine::rx::CancellationToken cancellation) override;
  engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& templ,
                            glm::vec3 halfExtension) override;
  engine::GameObject* Spawn(const std::shared_ptr<const engine::Prefab>& templ, glm::vec3 halfExtension,
                            engine::Transform* parent, bool poolFromRoot) override;

 private:
  void Answer(const MegaSpawnRequest& request, engine::Handle<IMegaSpawnDirector> director);

  ISpawnLocator* _spawnLocator = nullptr;
  std::vector<engine::Handle<IMegaSpawnDirector>> _spawnDirectors;
  std::vector<engine::Handle<engine::GameObject>> _spawnDirectorsList;
};

}  // namespace game
