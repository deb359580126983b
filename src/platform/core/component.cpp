/*
 * Switches a component on and off and passes its routine calls to the engine. SetEnabled keeps
 * _live in step with the engine's list of live components, and RunDisable calls OnDisable before
 * the kept subscriptions end.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/subscription.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::WhileEnabled(Subscription subscription) {
  _enabledSubscriptions.push_back(std::move(subscription));
}

Transform& Component::transform() const {
  return _gameObject->transform();
}
const std::string& Component::name() const {
  return _gameObject->name;
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Engine& engine = Engine::Get();
  if (enabled) {
    // On an inactive or not yet created object only the flag changes; no hook runs from here.
    if (_gameObject->activeInHierarchy() && _created && !_live && !_destroyQueued) {
      // Set before OnEnable, so a hook that disables its own component still gets the matching
      // OnDisable.
      _live = true;
      engine.RegisterLive(*this);
      engine.Guarded([&] { OnEnable(); });
      // Once _started is set, enabling again does not queue OnFirstFrame a second time.
      if (!_started) engine.QueueStart(*this);
    }
  } else if (_live) {
    _live = false;
    engine.UnregisterLive(*this);
    RunDisable();
  }
}

void Component::RunDisable() {
  Engine::Get().Guarded([&] { OnDisable(); });
  // Moved out first: a subscription ending may not reach back into the list.
  std::vector<Subscription> ended = std::move(_enabledSubscriptions);
  _enabledSubscriptions.clear();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Get().routines().Start(std::move(routine), *_gameObject);
}
void Component::StopRoutine(RoutineHandle handle) {
  Engine::Get().routines().Stop(handle);
}
// Routines are held per object, so this also stops those started by its other components.
void Component::StopAllRoutines() {
  Engine::Get().routines().StopAll(*_gameObject);
}

}  // namespace engine
