#include "game/pools/pooled_object_set.h"

namespace game {

namespace {

// A full 64-bit finaliser: every key bit reaches the low bits the table mask keeps.
size_t Mix(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  key *= 0xc4ceb9fe1a85ec53ULL;
  key ^= key >> 33;
  return size_t(key);
}

}  // namespace

int PooledObjectSet::Find(uint64_t key) const {
  if (_table.empty()) return -1;
  const size_t mask = _table.size() - 1;
  for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    const int32_t at = _table[i];
    if (at == kEmpty) return -1;
    if (at >= 0 && _keys[size_t(at)] == key) return int(i);
  }
}

// Rebuilds the table without its deleted slots, at most a quarter full, so that at least as many
// adds as there are members come before the next rebuild (constant time per add, amortised).
void PooledObjectSet::Grow() {
  size_t capacity = _table.empty() ? 16 : _table.size();
  while (capacity < (_members.size() + 1) * 4) capacity *= 2;
  _table.assign(capacity, kEmpty);
  const size_t mask = capacity - 1;
  for (size_t p = 0; p < _keys.size(); ++p) {
    size_t i = Mix(_keys[p]) & mask;
    while (_table[i] != kEmpty) i = (i + 1) & mask;
    _table[i] = int32_t(p);
  }
  _used = _keys.size();
}

bool PooledObjectSet::Add(engine::GameObject& object) {
  const uint64_t key = Key(object);
  if (Find(key) >= 0) return false;
  if ((_used + 1) * 2 > _table.size()) Grow();
  const size_t mask = _table.size() - 1;
  size_t i = Mix(key) & mask;
  while (_table[i] >= 0) i = (i + 1) & mask;
  if (_table[i] == kEmpty) ++_used;
  _table[i] = int32_t(_members.size());
  _members.emplace_back(&object);
  _keys.push_back(key);
  return true;
}

void PooledObjectSet::RemoveAt(size_t position) {
  const int slot = Find(_keys[position]);
  _table[size_t(slot)] = kDeleted;
  const size_t last = _members.size() - 1;
  if (position != last) {
    _table[size_t(Find(_keys[last]))] = int32_t(position);
    _members[position] = _members[last];
    _keys[position] = _keys[last];
  }
  _members.pop_back();
  _keys.pop_back();
}

bool PooledObjectSet::Remove(engine::GameObject& object) {
  const int slot = Find(Key(object));
  if (slot < 0) return false;
  RemoveAt(size_t(_table[size_t(slot)]));
  return true;
}

engine::GameObject* PooledObjectSet::First() {
  while (!_members.empty()) {
    if (engine::GameObject* o = _members.front().get()) return o;
    RemoveAt(0);
  }
  return nullptr;
}

int PooledObjectSet::size() const {
  int n = 0;
  for (const auto& h : _members) n += h ? 1 : 0;
  return n;
}

void PooledObjectSet::Clear() {
  _members.clear();
  _keys.clear();
  if (!_table.empty()) _table.assign(_table.size(), kEmpty);
  _used = 0;
}

}  // namespace game
