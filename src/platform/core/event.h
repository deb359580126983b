#pragma once
// Event<Args...>: a multicast callback.
//
//   engine::Subscription _died = actor.Died.Subscribe([this](Actor& a) { ... });
//
// Subscribe returns a scoped Subscription: the listener stays until that handle is destroyed, reassigned
// or reset, and the handle does nothing when the event is gone first. Invoke calls handlers
// synchronously in subscription order. Changing the listeners during an invocation is safe: a handler
// removed during dispatch is not called afterwards, a handler added during dispatch is first called by
// the next invocation. A handler may destroy the object that owns the event.
// Listeners belong to the event they subscribed to: a copied (or moved) event starts with none, and
// assigning to an event keeps its own, so objects that hold events can still be copied as values.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/subscription.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Subscription Subscribe(Handler handler) {
    if (!_listeners) _listeners = std::make_shared<Listeners>();
    const uint64_t id = ++_listeners->nextId;
    _listeners->entries.push_back({id, std::move(handler), false});
    return Subscription(_listeners, id);
  }

  // Ends every listener; their handles read as inactive.
  void Clear() {
    if (!_listeners) return;
    for (auto& e : _listeners->entries) e.removed = true;
    _listeners->dirty = !_listeners->entries.empty();
    _listeners->Compact();
  }

  bool HasListeners() const { return ListenerCount() > 0; }
  int ListenerCount() const {
    if (!_listeners) return 0;
    int n = 0;
    for (auto& e : _listeners->entries) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) {
    if (!_listeners || _listeners->entries.empty()) return;
    // Kept alive here: a handler may destroy the event's owner.
    std::shared_ptr<Listeners> listeners = _listeners;
    ++listeners->depth;
    struct DepthGuard {
      Listeners& list;
      ~DepthGuard() {
        --list.depth;
        list.Compact();
      }
    } guard{*listeners};
    const size_t count = listeners->entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners->entries[i].removed) continue;
      // Copy: the handler may unsubscribe itself, or subscribe others and grow the vector.
      Handler handler = listeners->entries[i].handler;
      handler(args...);
    }
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool removed;
  };

  struct Listeners final : detail::ListenerSource {
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int depth = 0;
    bool dirty = false;

    void Drop(uint64_t id) override {
      for (auto& e : entries) {
        if (e.id == id && !e.removed) {
          e.removed = true;
          dirty = true;
          break;
        }
      }
      Compact();
    }
    bool Holds(uint64_t id) const override {
      for (auto& e : entries)
        if (e.id == id) return !e.removed;
      return false;
    }
    void Compact() {
      if (depth > 0 || !dirty) return;
      std::erase_if(entries, [](const Entry& e) { return e.removed; });
      dirty = false;
    }
  };

  std::shared_ptr<Listeners> _listeners;  // made by the first Subscribe
};

}  // namespace engine
