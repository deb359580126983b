/*
 * Moves copies between an active and an inactive set kept per template. Init registers a template
 * in both dictionaries, and Spawn, PreSpawn and Despawn call it before looking up a set, so that
 * their unchecked Find calls succeed. MakeCopy attaches the PoolMember that later tells Despawn
 * which template's sets to use and which parent to return to. DespawnPools empties the active sets
 * in bulk across frames, without re-parenting.
 */
#include "game/pools/hash_pooling.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/pools/pool_manager.h"
#include "game/pools/pool_member.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

using engine::GameObject;
using engine::Prefab;

HashPool* PoolDictionary::Find(const Prefab* templ) const {
  auto it = _index.find(templ);
  return it == _index.end() ? nullptr : it->second;
}

// Does not look for an existing entry, so callers try Find first; a second Add would replace the
// indexed pool. Each HashPool has its own allocation, so the pointers in _index stay valid when
// _pools grows.
HashPool& PoolDictionary::Add(std::shared_ptr<const Prefab> templ) {
  const Prefab* key = templ.get();
  _pools.push_back(std::make_unique<HashPool>(std::move(templ)));
  _index[key] = _pools.back().get();
  return *_pools.back();
}

void HashPooling::Init(const std::shared_ptr<const Prefab>& templ) {
  if (!DeactivePools) {
    DeactivePools.emplace();
    ActivePools.emplace();
  }
  if (templ && !DeactivePools->Find(templ.get())) {
    DeactivePools->Add(templ);
    ActivePools->Add(templ);
  }
}

GameObject* HashPooling::MakeCopy(const std::shared_ptr<const Prefab>& templ, glm::vec3 position,
                                  glm::quat rotation, engine::Transform* parent, const char* suffix) {
  GameObject* copy = GameObject::Instantiate(*templ, position, rotation, parent);
  const std::string clone = "(Clone)";
  // rfind picks the last "(Clone)", the one at the end of the copy's name, so the same text
  // earlier in a template's own name survives.
  if (size_t at = copy->name.rfind(clone); at != std::string::npos)
    copy->name.replace(at, clone.size(), suffix);
  auto* member = copy->AddComponent<PoolMember>();
  member->prefab = templ;
  member->parentPool = engine::Handle<PoolManager>(poolManager);
  // A later SetParent does not change root, so a copy that Spawn moved with pullFromRoot still
  // returns to its first parent.
  if (engine::Transform* p = copy->transform().parent()) member->root = p->gameObject().handle();
  return copy;
}

GameObject* HashPooling::Spawn(const std::shared_ptr<const Prefab>& templ, glm::vec3 position,
                               glm::quat rotation, engine::Transform* parent, bool pullFromRoot) {
  if (!templ) throw std::invalid_argument("Pool spawn without a template");
  Init(templ);
  HashPool& inactive = *DeactivePools->Find(templ.get());
  HashPool& active = *ActivePools->Find(templ.get());
  // A reused copy keeps the parent it has unless pullFromRoot is set; only a new copy is made
  // under parent directly.
  GameObject* object = inactive.buffer.First();
  if (object) {
    inactive.buffer.Remove(*object);
  } else {
    object = MakeCopy(templ, position, rotation, parent, "(Instantiated)");
  }
  active.buffer.Add(*object);
  object->transform().SetPositionAndRotation(position, rotation);
  if (pullFromRoot && object->transform().parent() != parent) object->transform().SetParent(parent);
  // Activated last, so that whatever this sets off finds the copy placed and counted as active.
  object->SetActive(true);
  return object;
}

GameObject* HashPooling::PreSpawn(const std::shared_ptr<const Prefab>& templ, glm::vec3 position,
                                  glm::quat rotation, engine::Transform* parent) {
  if (!templ) throw std::invalid_argument("Pool pre-spawn without a template");
  Init(templ);
  GameObject* copy = MakeCopy(templ, position, rotation, parent, "(PoolPrespawned)");
  DeactivePools->Find(templ.get())->buffer.Add(*copy);
  copy->SetActive(false);
  return copy;
}

GameObject* HashPooling::Despawn(GameObject& object) {
  auto* member = object.GetComponent<PoolMember>();
  if (!member) throw std::logic_error("Despawn of '" + object.name + "', which no pool made (no PoolMember)");
  Init(member->prefab);
  // Despawning an inactive copy again changes neither set: Remove finds nothing and Add finds it
  // present.
  ActivePools->Find(member->prefab.get())->buffer.Remove(object);
  DeactivePools->Find(member->prefab.get())->buffer.Add(object);
  // A destroyed parent reads as null here, as does an empty root, and the copy then goes to the
  // scene's root level.
  GameObject* root = member->root.get();
  engine::Transform* home = root ? &root->transform() : nullptr;
  // Re-parenting searches the old parent's children: skip it when the copy is home already.
  if (object.transform().parent() != home) object.transform().SetParent(home);
  object.SetActive(false);
  return &object;
}

void HashPooling::transferTo(GameObject& object, PoolDictionary& pools) {
  auto* member = object.GetComponent<PoolMember>();
  if (!member) throw std::logic_error("Pool transfer of '" + object.name + "', which no pool made");
  HashPool* pool = pools.Find(member->prefab.get());
  if (!pool) pool = &pools.Add(member->prefab);
  pool->buffer.Add(object);
  object.SetActive(false);
}

engine::Routine HashPooling::DespawnPools() {
  if (!ActivePools) co_return;
  // The count is read again after each frame's wait, and an index survives growth of the list
  // where an iterator would not.
  for (int i = 0; i < ActivePools->count(); ++i) {
    HashPool& active = ActivePools->at(i);
    HashPool& inactive = *DeactivePools->Find(active.prefab.get());
    active.buffer.ForEach([&](GameObject& o) { inactive.buffer.Add(o); });
    active.buffer.Clear();
    // Deactivation runs hooks that may use the pool: take the list first.
    std::vector<engine::Handle<GameObject>> parked;
    // Handles rather than pointers, since a hook may destroy a copy still waiting its turn.
    inactive.buffer.ForEach([&](GameObject& o) { parked.push_back(o.handle()); });
    for (auto& h : parked)
      if (h) h->SetActive(false);
    co_await engine::NextFrame{};
  }
}

int HashPooling::ActiveCount(const Prefab& templ) const {
  HashPool* pool = ActivePools ? ActivePools->Find(&templ) : nullptr;
  return pool ? pool->buffer.size() : 0;
}

int HashPooling::InactiveCount(const Prefab& templ) const {
  HashPool* pool = DeactivePools ? DeactivePools->Find(&templ) : nullptr;
  return pool ? pool->buffer.size() : 0;
}

// Both figures stay 0 until a template is registered; after that each update walks the first
// template's sets to count live copies.
void PoolManager::OnUpdate() {
  if (hashPooling.ActivePools && hashPooling.ActivePools->count() > 0)
    active_pool = hashPooling.ActivePools->at(0).buffer.size();
  if (hashPooling.DeactivePools && hashPooling.DeactivePools->count() > 0)
    deactive_pool = hashPooling.DeactivePools->at(0).buffer.size();
}

}  // namespace game
