/*
 * Gives each object a slot number with the slot's current generation, and takes the slot back on
 * destruction. Freed slots are reused, last freed first, before the table grows.
 */
#include "platform/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slots {
  std::vector<uint32_t> generations{0};  // slot 0 is never used: a default handle reads as empty
  std::vector<uint8_t> used{1};
  std::vector<uint32_t> freeList;
  uint32_t live = 0;
};

Slots& Table() {
  static Slots slots;
  return slots;
}

}  // namespace

Object::Object() {
  Slots& t = Table();
  if (!t.freeList.empty()) {
    _slot = t.freeList.back();
    t.freeList.pop_back();
  } else {
    _slot = uint32_t(t.generations.size());
    t.generations.push_back(1);
    t.used.push_back(0);
  }
  t.used[_slot] = 1;
  _generation = t.generations[_slot];
  ++t.live;
}

Object::~Object() {
  Slots& t = Table();
  t.used[_slot] = 0;
  // A slot first given out with generation 1 is now at 2, so handles holding 1 fail IsAlive even
  // after reuse.
  ++t.generations[_slot];
  t.freeList.push_back(_slot);
  --t.live;
}

bool Object::IsAlive(uint32_t index, uint32_t generation) {
  Slots& t = Table();
  return index != 0 && index < t.generations.size() && t.used[index] && t.generations[index] == generation;
}

uint32_t Object::LiveCount() {
  return Table().live;
}

}  // namespace engine
