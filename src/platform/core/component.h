#pragma once
// Component: a piece of behaviour attached to a GameObject.
// The engine calls the hooks below; each has an empty default so a component overrides what it uses.
//
// Order for one component: Inject (its services) -> OnCreate -> OnEnable -> OnFirstFrame (before its first
// OnUpdate or OnPhysicsStep) -> per frame OnPhysicsStep* / OnUpdate / OnLateUpdate -> OnDisable -> OnDestroy.
// Inject runs as soon as the component's scope is ready, on inactive objects too: when it is attached,
// or, for a scene being loaded, a scope installing or a template being copied, once that has finished.
// A component of an inactive object gets no other hooks; OnCreate waits until the object is first active.
// An Inject that throws (a required service is missing) is logged as an error and stops the object: it
// is deactivated, and that component is never created.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Contact;
class Routine;
struct RoutineHandle;
class Subscription;
namespace di {
class Container;
}

class Component : public Object {
 public:
  // Out of line, as is WhileEnabled: the list of kept subscriptions is built and ended in
  // component.cpp, so this header only names Subscription.
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool created() const { return _created; }
  bool injected() const { return _injected; }
  bool destroyed() const { return _destroyQueued; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines run on this component's object: they stop when it is deactivated or destroyed
  // (routine.h declares Routine and RoutineHandle).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Keeps a subscription until this component is next disabled (or destroyed), as routines are kept
  // until their object is deactivated. Subscribe in OnEnable and hand the result here:
  //   WhileEnabled(_rules->Goal.Subscribe([this] { ... }));
  void WhileEnabled(Subscription subscription);

  // Hooks. Public so that engine modules (physics, ui) can deliver their callbacks.
  // The three per-frame hooks of this base note, when first called, that the component's class
  // leaves them empty, and the engine calls them no more for it (most components override none).
  // So an override never calls the base's per-frame hook.
  virtual void Inject(di::Container&) {}
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() { _emptyHooks |= kEmptyUpdate; }
  virtual void OnPhysicsStep() { _emptyHooks |= kEmptyPhysicsStep; }
  virtual void OnLateUpdate() { _emptyHooks |= kEmptyLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnContactBegin(const Contact&) {}

 private:
  friend class GameObject;
  friend class Engine;

  // Runs OnDisable, then ends what WhileEnabled kept.
  void RunDisable();

  std::vector<Subscription> _enabledSubscriptions;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _injected = false;         // Inject ran
  bool _injectionFailed = false;  // Inject threw: the component stays uncreated
  bool _created = false;          // OnCreate ran
  bool _started = false;          // OnFirstFrame ran
  bool _live = false;             // between OnEnable and OnDisable
  bool _startQueued = false;
  bool _destroyQueued = false;
  int _liveIndex = -1;  // slot in the engine's list of live components
  enum : uint8_t { kEmptyUpdate = 1, kEmptyPhysicsStep = 2, kEmptyLateUpdate = 4 };
  uint8_t _emptyHooks = 0;  // the per-frame hooks its class leaves as the base's
};

}  // namespace engine

#include "platform/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
}  // namespace engine
