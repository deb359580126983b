#pragma once
// IDisposable and Subscription: the handle of a subscription to a stream.
// Dispose stops the callbacks (and whatever produces the values, for a stream made from a routine).
// It is idempotent and safe inside a callback of the same stream: the callback that is running
// finishes, nothing is delivered to it afterwards.
#include <memory>
#include <utility>

namespace engine::rx {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

namespace detail {
// What a subscription points at: the subscriber's node in a stream.
class SubscriptionState {
 public:
  virtual ~SubscriptionState() = default;
  virtual void Dispose() = 0;
  virtual bool disposed() const = 0;
};
}  // namespace detail

// Copies share the same subscription. An empty Subscription is already disposed. Dropping the handle
// does not dispose: the subscription lives until disposed or until its stream ends.
class Subscription final : public IDisposable {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : _state(std::move(state)) {}

  void Dispose() override {
    if (_state) _state->Dispose();
  }
  bool disposed() const { return !_state || _state->disposed(); }

 private:
  std::shared_ptr<detail::SubscriptionState> _state;
};

}  // namespace engine::rx
