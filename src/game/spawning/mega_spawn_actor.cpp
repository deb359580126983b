/*
 * Answers directors' place requests asynchronously. OnCreate finds the locator and the directors
 * and subscribes to each Output; a request then goes to Answer, which starts a routine that waits,
 * asks the locator and sends one callback to the requesting director. Output and answer
 * subscriptions share the _subscriptions list. Spawn is a separate, immediate path that uses this
 * actor's own enable flag and avoidingLayers, whereas an answer uses the layer mask of its
 * request.
 */
#include "game/spawning/mega_spawn_actor.h"

#include "game/spawning/i_mega_spawn_director.h"
#include "game/spawning/i_spawn_locator.h"
#include "game/spawning/spawn_at_free_place.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

// Directors on the object and on the descendants that are active by their own flags, in hierarchy
// order. (When a subtree is activated, a parent is created before its children count as active in
// the hierarchy, so the flags are read instead.)
void CollectDirectors(engine::GameObject& object, std::vector<IMegaSpawnDirector*>& out) {
  // The starting object is searched whatever its own active flag says.
  for (IMegaSpawnDirector* d : object.GetComponents<IMegaSpawnDirector>()) out.push_back(d);
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i)->gameObject();
    // An inactive child cuts off its whole subtree, even descendants whose own flags are on.
    if (child.activeSelf()) CollectDirectors(child, out);
  }
}

}  // namespace

void MegaSpawnActor::OnCreate() {
  _spawnLocator = GetComponent<ISpawnLocator>();
  std::vector<IMegaSpawnDirector*> directors;
  CollectDirectors(Component::gameObject(), directors);
  for (IMegaSpawnDirector* d : directors) AddSpawnDirector(*d);
}

void MegaSpawnActor::AddSpawnDirector(IMegaSpawnDirector& director) {
  _spawnDirectors.emplace_back(&director);
  _spawnDirectorsList.push_back(director.gameObject().handle());
  // Answers arrive after a delay, when the director may be gone, so a handle is passed on instead
  // of the reference.
  engine::Handle<IMegaSpawnDirector> handle(&director);
  // Every director's completion calls OnComplete, so with several directors the first to finish
  // already triggers it.
  _subscriptions.push_back(director.Output().Subscribe(
      [this, handle](const MegaSpawnRequest& request) { Answer(request, handle); },
      [this] { OnComplete(); }));
}

void MegaSpawnActor::Answer(const MegaSpawnRequest& request, engine::Handle<IMegaSpawnDirector> director) {
  // The request is captured by value because the reference is only good during the Output
  // callback, while the routine runs on after it.
  auto answer = engine::rx::FromRoutine<SpawnActorCallback>(
      Component::gameObject(),
      [this, request](engine::rx::Observer<SpawnActorCallback> out, engine::rx::CancellationToken token) {
        return ComputeSpawnPositionForObject(request.halfExtension, request.layerMask, out, token);
      });
  // Answers that have ended leave the list as new ones come.
  std::erase_if(_subscriptions, [](const engine::Subscription& s) { return !s.active(); });
  _subscriptions.push_back(answer.Subscribe([director](const SpawnActorCallback& callback) {
    if (IMegaSpawnDirector* d = director.get()) d->ComputeCallback(callback);
  }));
}

// Parameters are taken by value, as a coroutine that suspends could outlive whatever references
// pointed to.
engine::Routine MegaSpawnActor::ComputeSpawnPositionForObject(
    glm::vec3 halfExtension, uint32_t layerMask, engine::rx::Observer<SpawnActorCallback> observer,
    engine::rx::CancellationToken) {
  // The wait also paces retries: a refused director asks again from within ComputeCallback, and
  // each new request waits here first. The locator is asked after the wait, so the place reflects
  // the scene at answer time.
  co_await engine::WaitSeconds{kAnswerDelay};
  auto points = RequireLocator(_spawnLocator, Component::gameObject())
                    .GetAvailableSpawnLocation(halfExtension, layerMask, kSpawnLocatorIterations);
  if (points)
    observer.OnNext(SpawnActorCallback(points, SpawnActorCallbackStatus::Positive));
  else
    observer.OnNext(SpawnActorCallback(std::nullopt, SpawnActorCallbackStatus::Negative));
  // Ends this answer's stream, which lets a later Answer drop its subscription.
  observer.OnCompleted();
}

engine::GameObject* MegaSpawnActor::Spawn(const std::shared_ptr<const engine::Prefab>& templ,
                                          glm::vec3 halfExtension) {
  return Spawn(templ, halfExtension, nullptr, false);
}

engine::GameObject* MegaSpawnActor::Spawn(const std::shared_ptr<const engine::Prefab>& templ,
                                          glm::vec3 halfExtension, engine::Transform* parent,
                                          bool poolFromRoot) {
  return SpawnAtFreePlace(Component::gameObject(), enable, _spawnLocator, avoidingLayers, templ,
                          halfExtension, parent, poolFromRoot);
}

}  // namespace game
