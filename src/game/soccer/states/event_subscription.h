#pragma once
// EventSubscription: one handler on an event of an object that may be destroyed before or after
// the subscriber (the ball lives in the level scene, the match rules and the states in the combat
// scene). Drop(), and the destructor, unsubscribe only while that object still lives.
//
//   _goal.Set(_soccerController, &SoccerController::Goal, [this] { goal = true; });
//
// A missing owner (a scene without match rules, say) subscribes nothing.
#include <functional>
#include <utility>

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Drop(); }

  // Subscribes handler to owner's event; an earlier subscription is dropped first.
  template <class Owner, class... Args, class Handler>
  void Set(Owner* owner, engine::Event<Args...> Owner::*member, Handler&& handler) {
    Drop();
    if (!owner) return;
    engine::Event<Args...>& event = owner->*member;
    _owner = engine::Handle<const engine::Object>(dynamic_cast<const engine::Object*>(owner));
    engine::EventToken token = event.Subscribe(std::forward<Handler>(handler));
    _unsubscribe = [&event, token] { event.Unsubscribe(token); };
  }

  void Drop() {
    if (_unsubscribe && _owner) _unsubscribe();
    _unsubscribe = nullptr;
  }

  bool active() const { return _unsubscribe && _owner; }

 private:
  engine::Handle<const engine::Object> _owner;
  std::function<void()> _unsubscribe;
};

}  // namespace game
