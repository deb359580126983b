#pragma once
// PooledObjectSet: a hash set of objects keyed by identity (slot and generation, so a new object in
// a reused slot is a different key), holding weak handles: a member destroyed elsewhere reads as
// gone and is dropped when met. Add, Remove and Contains take constant time; once the set has grown
// to its working size they allocate nothing, so pooling in a steady frame stays allocation-free.
// Members are enumerated densely (First is the first of them); the order depends only on the order
// of the calls, so a run repeats.
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace game {

class PooledObjectSet {
 public:
  // False when it was there already.
  bool Add(engine::GameObject& object);
  // False when it was not there.
  bool Remove(engine::GameObject& object);
  bool Contains(const engine::GameObject& object) const { return Find(Key(object)) >= 0; }
  // The first live member, or null; dead members met on the way are dropped.
  engine::GameObject* First();
  // The number of live members.
  int size() const;
  bool empty() const { return size() == 0; }
  void Clear();

  template <class F>
  void ForEach(F&& f) const {
    for (const engine::Handle<engine::GameObject>& h : _members)
      if (engine::GameObject* o = h.get()) f(*o);
  }

 private:
  static constexpr int32_t kEmpty = -1;
  static constexpr int32_t kDeleted = -2;

  static uint64_t Key(const engine::GameObject& o) {
    return uint64_t(o.slotIndex()) << 32 | o.slotGeneration();
  }
  // The table slot holding key, or -1.
  int Find(uint64_t key) const;
  void RemoveAt(size_t position);
  void Grow();

  std::vector<engine::Handle<engine::GameObject>> _members;  // dense
  std::vector<uint64_t> _keys;                               // the members' keys, same order
  std::vector<int32_t> _table;                               // open addressing: a position in _members
  size_t _used = 0;                                          // table slots not empty (members and deleted)
};

}  // namespace game
