#pragma once
// Subscription: the scoped handle of one listener on an Event or a stream.
//
//   engine::Subscription _goal;                       // a member of the listener
//   _goal = rules.Goal.Subscribe([this] { ... });     // listens until _goal is destroyed or reassigned
//
// Destroying or reassigning the handle ends the subscription; Reset ends it at once. When the event (or
// the stream) is gone first, the handle only reads as inactive: it refers to the listener list weakly,
// so either side may be destroyed first. Move-only: one handle owns one listener.
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// What a subscription refers to: a list of listeners that can drop one of its entries.
class ListenerSource {
 public:
  virtual ~ListenerSource() = default;
  virtual void Drop(uint64_t id) = 0;
  virtual bool Holds(uint64_t id) const = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerSource> source, uint64_t id)
      : _source(std::move(source)), _id(id) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _source = std::move(other._source);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Ends the subscription now; harmless when it has ended already or its source is gone.
  void Reset() {
    if (auto source = _source.lock()) source->Drop(_id);
    _source.reset();
    _id = 0;
  }

  // True while the listener is still on a live source.
  bool active() const {
    auto source = _source.lock();
    return source && source->Holds(_id);
  }
  explicit operator bool() const { return active(); }

 private:
  std::weak_ptr<detail::ListenerSource> _source;
  uint64_t _id = 0;
};

}  // namespace engine
