#pragma once
// IDisposable, and the handle of a subscription to a stream.
// A stream's Subscribe returns the engine's scoped Subscription: destroying, reassigning or resetting it
// stops the callbacks (and whatever produces the values, for a stream made from a routine). Ending it
// is idempotent and safe inside a callback of the same stream: the callback that is running finishes,
// nothing is delivered to it afterwards. Once the stream has ended the handle reads as inactive.
#include <cstdint>

#include "platform/core/subscription.h"

namespace engine::rx {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

using engine::Subscription;

namespace detail {
// What a subscription points at: the subscriber's node in a stream.
class SubscriptionState : public engine::detail::ListenerSource {
 public:
  virtual void Dispose() = 0;
  virtual bool disposed() const = 0;

  void Drop(uint64_t) final { Dispose(); }
  bool Holds(uint64_t) const final { return !disposed(); }
};
}  // namespace detail

}  // namespace engine::rx
