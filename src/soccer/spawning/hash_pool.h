#pragma once
// HashPool: the copies of one template that are in one state (active or inactive) in a pool.
// The copies are held by weak handles in a hash set keyed by object identity, so adding, removing
// and testing a copy take constant time, and a copy destroyed with its scene simply drops out.
// The set's enumeration order depends only on the order objects were created in, so a run repeats.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"

namespace game {

class PooledObjectSet {
 public:
  void Add(engine::GameObject& object) {
    _objects[Key(object)] = engine::Handle<engine::GameObject>(&object);
  }
  bool Remove(engine::GameObject& object) { return _objects.erase(Key(object)) != 0; }
  bool Contains(const engine::GameObject& object) const { return _objects.count(Key(object)) != 0; }
  // The first live copy in enumeration order (dead entries met on the way are dropped), or null.
  engine::GameObject* First();
  // The number of live copies.
  int size() const;
  bool empty() const { return size() == 0; }
  void Clear() { _objects.clear(); }

  template <class F>
  void ForEach(F&& f) const {
    for (auto& [key, handle] : _objects)
      if (engine::GameObject* o = handle.get()) f(*o);
  }

 private:
  static uint64_t Key(const engine::GameObject& o) {
    return uint64_t(o.slotIndex()) << 32 | o.slotGeneration();
  }
  std::unordered_map<uint64_t, engine::Handle<engine::GameObject>> _objects;
};

class HashPool {
 public:
  explicit HashPool(std::shared_ptr<const engine::Prefab> templ) : prefab(std::move(templ)) {}

  int maxInstances = 0;   // a reserved capacity figure; nothing enforces it
  int instanceCount = 0;  // kept for inspection; not updated
  std::shared_ptr<const engine::Prefab> prefab;
  PooledObjectSet buffer;
  bool isLocked = false;
};

}  // namespace game
