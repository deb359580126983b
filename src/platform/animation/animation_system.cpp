/*
 * Holds plain pointers to the components that have joined and runs them in three passes per frame:
 * poses, aim, events. Each component stores its own slot number, so leaving a list needs no
 * search. While the passes run, the slot of a leaving component is set to null and nothing is
 * moved, which keeps the loop indices valid; the nulls are squeezed out after the last pass.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/aim_ik.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"

namespace engine::animation {

AnimationSystem& AnimationSystem::Get() {
  return Engine::Get().GetOrAddSystem<AnimationSystem>();
}

AnimationSystem* AnimationSystem::TryGet() {
  return Engine::HasCurrent() ? Engine::Get().GetSystem<AnimationSystem>() : nullptr;
}

namespace {
// Adds to the list, remembering the slot in the item (so removal needs no search).
template <class T>
void AddTo(std::vector<T*>& list, T& item) {
  // The stored slot counts only if the list holds this very item there, so adding twice leaves one
  // entry and a stale number is ignored.
  if (item.systemIndex >= 0 && size_t(item.systemIndex) < list.size() &&
      list[size_t(item.systemIndex)] == &item)
    return;
  item.systemIndex = int(list.size());
  list.push_back(&item);
}
}  // namespace

template <class T>
void AnimationSystem::Compact(std::vector<T*>& list) {
  std::erase(list, nullptr);
  for (size_t i = 0; i < list.size(); ++i) list[i]->systemIndex = int(i);
}

template <class T>
static void RemoveFrom(std::vector<T*>& list, T& item, bool iterating, bool& dirty) {
  int i = item.systemIndex;
  item.systemIndex = -1;
  if (i < 0 || size_t(i) >= list.size() || list[size_t(i)] != &item) return;
  if (iterating) {
    list[size_t(i)] = nullptr;  // compacted after the frame's pass
    dirty = true;
    return;
  }
  // The last item fills the gap, so the order of the list can change: removing slot 0 of three
  // moves slot 2 to slot 0.
  list[size_t(i)] = list.back();
  list[size_t(i)]->systemIndex = i;
  list.pop_back();
}

void AnimationSystem::Add(Animator& animator) {
  AddTo(_animators, animator);
}
void AnimationSystem::Remove(Animator& animator) {
  RemoveFrom(_animators, animator, _iterating, _dirty);
}
void AnimationSystem::Add(AimIK& solver) {
  AddTo(_solvers, solver);
}
void AnimationSystem::Remove(AimIK& solver) {
  RemoveFrom(_solvers, solver, _iterating, _dirty);
}

int AnimationSystem::animatorCount() const {
  return int(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a != nullptr; }));
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& path) {
  auto it = _controllers.find(path);
  if (it != _controllers.end()) return it->second;
  auto controller = AnimatorController::Load(path);
  // Reached only when Load returns, so a file whose loading throws is tried again on the next
  // call.
  _controllers[path] = controller;
  return controller;
}

void AnimationSystem::OnAfterUpdate() {
  Engine& engine = Engine::Get();
  _iterating = true;
  // Indices, not iterators: an event handler may enable another Animator (appended) or disable one
  // (its slot is cleared and compacted below).
  for (size_t i = 0; i < _animators.size(); ++i) {
    if (Animator* a = _animators[i]) engine.Guarded([&] { a->Evaluate(a->FrameDeltaTime()); });
  }
  for (size_t i = 0; i < _solvers.size(); ++i) {
    if (AimIK* s = _solvers[i]) engine.Guarded([&] { s->Solve(); });
  }
  // Handlers run after the aim pass and so see poses the solvers have already worked on.
  // DeliverEvents guards each handler by itself.
  for (size_t i = 0; i < _animators.size(); ++i) {
    if (Animator* a = _animators[i]) a->DeliverEvents();
  }
  _iterating = false;
  if (_dirty) {
    Compact(_animators);
    Compact(_solvers);
    _dirty = false;
  }
}

}  // namespace engine::animation
