/*
 * Drives a chain of directors with one cursor, currentSpawnDirector. Invoke or a completion plugs
 * this actor in as the service of the director at the cursor and invokes it; that director calls
 * back into Compute(SpawnTemplate) to create and Compute(ISpawnDirectorNode*) to finish. Public
 * entry points that need the directors or the locator call StartUp first, so they work before the
 * first frame.
 */
#include "game/spawning/area_spawn_actor.h"

#include <algorithm>

#include "game/spawning/i_spawn_locator.h"
#include "game/spawning/spawn_at_free_place.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

template <class T>
void Remove(std::vector<engine::Handle<T>>& list, T* item) {
  // Matches by object, so one call drops every entry of a node that was plugged twice.
  std::erase_if(list, [item](const engine::Handle<T>& h) { return h.get() == item; });
}

}  // namespace

void AreaSpawnActor::StartUp() {
  if (_started) return;
  // Set before the plugging below, so a call back into StartUp returns at once; the director list
  // is collected a single time.
  _started = true;
  spawnDirectors.clear();
  for (ISpawnDirectorNode* d : gameObject().GetComponents<ISpawnDirectorNode>())
    spawnDirectors.emplace_back(d);
  spawnLocator = GetComponent<ISpawnLocator>();
  // Directors that lack the plug interface stay in the list but get no completion link to this
  // actor.
  for (auto& d : spawnDirectors)
    if (auto* plug = dynamic_cast<INodePlug<ISpawnDirectorNode*>*>(d.get())) plug->PlugNode(*this);
}

const std::vector<engine::Handle<ISpawnDirectorNode>>& AreaSpawnActor::SpawnDirectors() {
  StartUp();
  return spawnDirectors;
}

ISpawnLocator* AreaSpawnActor::SpawnLocator() {
  StartUp();
  return spawnLocator;
}

void AreaSpawnActor::Invoke() {
  StartUp();
  currentSpawnDirector = 0;
  if (spawnDirectors.empty()) return Complited();
  ISpawnDirectorNode* first = spawnDirectors[0].get();
  if (auto* plug = dynamic_cast<INodeCallbackPlug<SpawnTemplate, engine::GameObject*>*>(first))
    plug->PlugCallbackNode(Service());
  if (first) first->Invoke();
}

void AreaSpawnActor::Complited() {
  Compute(static_cast<ISpawnActorNode*>(this));
}

void AreaSpawnActor::Compute(ISpawnActorNode* actor) {
  // Observers may unplug themselves while being told: walk a copy.
  auto observers = actorGroupObservers;
  // Because the copy is walked, an observer unplugged during the walk is still told this time.
  for (auto& o : observers)
    if (INode<ISpawnActorNode*>* node = o.get()) node->Compute(actor);
}

void AreaSpawnActor::PlugNode(INode<ISpawnActorNode*>& node) {
  actorGroupObservers.emplace_back(&node);
}

void AreaSpawnActor::UnPlugNode(INode<ISpawnActorNode*>& node) {
  Remove(actorGroupObservers, &node);
}

engine::GameObject* AreaSpawnActor::Compute(SpawnTemplate templ) {
  return Spawn(templ, kCharacterHalfExtension);
}

void AreaSpawnActor::Compute(ISpawnDirectorNode*) {
  const int k = currentSpawnDirector;
  auto unplug = [this](int index) {
    if (auto* plug = dynamic_cast<INodeCallbackPlug<SpawnTemplate, engine::GameObject*>*>(
            spawnDirectors[size_t(index)].get()))
      plug->UnPlugCallbackNode(Service());
  };
  // With three directors, k = 0 and k = 1 hand over, while k = 2 gives 3 >= 3 and reports.
  if (k + 1 >= int(spawnDirectors.size())) {
    Complited();
    unplug(k);
    return;
  }
  unplug(k);
  // Moved before Invoke, because a director may finish inside its own Invoke and re-enter here,
  // reading the cursor.
  currentSpawnDirector = k + 1;
  ISpawnDirectorNode* next = spawnDirectors[size_t(k + 1)].get();
  if (auto* plug = dynamic_cast<INodeCallbackPlug<SpawnTemplate, engine::GameObject*>*>(next))
    plug->PlugCallbackNode(Service());
  if (next) next->Invoke();
}

engine::GameObject* AreaSpawnActor::Spawn(const SpawnTemplate& templ, glm::vec3 halfExtension) {
  return Spawn(templ, halfExtension, nullptr, false);
}

engine::GameObject* AreaSpawnActor::Spawn(const SpawnTemplate& templ, glm::vec3 halfExtension,
                                          engine::Transform* parent, bool poolFromRoot) {
  StartUp();
  return SpawnAtFreePlace(gameObject(), enable, spawnLocator, avoidingLayers, templ, halfExtension, parent,
                          poolFromRoot);
}

}  // namespace game
