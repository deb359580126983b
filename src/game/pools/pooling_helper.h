#pragma once
// PoolingHelper: fills a pool ahead of time, when its first frame begins. For each PoolObject entry
// it makes sure the pool holds at least PrespawnNumber copies of the template (active and inactive
// together), pre-spawning the missing ones inactive under a child of the helper named after the
// template (created when absent).
//
// The pool is the PoolManager on the helper's own object, else the nearest one on its parents.
// Scene fields: "poolObjects": [{"name", "prefab": {"asset": ...}, "SpawnRate", "SpawnNumber",
// "PrespawnNumber"}], "poolManagerObject": {"ref": id} (filled in when the pool is found).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"

namespace game {

class PoolManager;

struct PoolObject {
  std::string name;
  std::shared_ptr<const engine::Prefab> prefab;
  int SpawnRate = 0;    // kept for the editor; not read
  int SpawnNumber = 0;  // kept for the editor; not read
  int PrespawnNumber = 0;
};

class PoolingHelper : public engine::Component {
 public:
  engine::GameObject* poolManagerObject = nullptr;
  PoolManager* poolManager = nullptr;
  std::vector<PoolObject> poolObjects;

  void OnFirstFrame() override;

 private:
  void PreSpawn(const std::shared_ptr<const engine::Prefab>& templ, int wanted);
};

}  // namespace game
