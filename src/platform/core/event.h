#pragma once
// Event<Args...>: a multicast callback.
// Subscribe returns a token; Invoke calls handlers synchronously in subscription order.
// Changing the listeners during an invocation is safe: a handler removed during dispatch is not called
// afterwards, a handler added during dispatch is first called by the next invocation.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

struct EventToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler handler) {
    EventToken token{++_nextId};
    _entries.push_back({token.id, std::move(handler), false});
    return token;
  }
  EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }

  void Unsubscribe(EventToken token) {
    for (auto& e : _entries) {
      if (e.id == token.id && !e.removed) {
        e.removed = true;
        _dirty = true;
        break;
      }
    }
    Compact();
  }
  void operator-=(EventToken token) { Unsubscribe(token); }

  // Replaces every listener with this single handler.
  EventToken Set(Handler handler) {
    Clear();
    return Subscribe(std::move(handler));
  }

  void Clear() {
    for (auto& e : _entries) e.removed = true;
    _dirty = !_entries.empty();
    Compact();
  }

  bool HasListeners() const {
    for (auto& e : _entries)
      if (!e.removed) return true;
    return false;
  }
  int ListenerCount() const {
    int n = 0;
    for (auto& e : _entries) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) {
    if (_entries.empty()) return;
    ++_depth;
    struct DepthGuard {
      Event* self;
      ~DepthGuard() {
        --self->_depth;
        self->Compact();
      }
    } guard{this};
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (_entries[i].removed) continue;
      // Copy: the handler may unsubscribe itself, or subscribe others and grow the vector.
      Handler handler = _entries[i].handler;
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

  void Compact() {
    if (_depth > 0 || !_dirty) return;
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    _dirty = false;
  }

  std::vector<Entry> _entries;
  uint64_t _nextId = 0;
  int _depth = 0;
  bool _dirty = false;
};

}  // namespace engine
