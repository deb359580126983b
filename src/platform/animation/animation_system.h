#pragma once
// AnimationSystem: the frame-loop module that plays animation. After the frame's hooks and
// routines (OnAfterUpdate) it evaluates every enabled Animator, then applies every enabled AimIK
// on the fresh poses, then delivers the clip events the Animators queued. It also caches loaded
// controller files, so Animators of one file share one copy.
//
// Animators and aim solvers join it when enabled (the system is added to the engine on first
// use) and leave when disabled. A steady frame allocates nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace engine::animation {

class Animator;
class AimIK;
class AnimatorController;

class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem& Get();     // of the current engine (added on first use)
  static AnimationSystem* TryGet();  // of the current engine, or nullptr

  void OnAfterUpdate() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(AimIK& solver);
  void Remove(AimIK& solver);
  int animatorCount() const;

  // The controller of a file (resolved path), loaded once. Throws AnimationError.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);

 private:
  template <class T>
  void Compact(std::vector<T*>& list);

  std::vector<Animator*> _animators;
  std::vector<AimIK*> _solvers;
  bool _iterating = false;
  bool _dirty = false;
  std::map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
};

}  // namespace engine::animation
