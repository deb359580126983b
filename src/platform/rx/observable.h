#pragma once
// Observable<T> and Observer<T>: the stream type every producer hands out, and the handle through
// which a producer pushes into one subscriber.
//
//   Subscription s = stream.Subscribe([](const T& v) { ... }, [] { /* completed */ });
//
// A stream delivers values (OnNext) until it ends, either completed or with an error; after the end
// a subscriber gets nothing more and its subscription reads as inactive. The subscription ends when
// its handle is destroyed, reassigned or reset. Everything runs on the
// engine's main thread; callbacks are synchronous.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/rx/disposable.h"

namespace engine::rx {

// The value of a stream that carries no data (a completion-only stream, or a signal).
struct Unit {
  bool operator==(const Unit&) const = default;
};

namespace detail {

// Writes an error that reached a subscriber without an error callback to the debug log.
void ReportUnhandledError(const std::exception_ptr& error);

// One subscriber of one stream: its callbacks, and how to stop the producer behind it.
template <class T>
class Node final : public SubscriptionState {
 public:
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> teardown;  // stops the producer when disposed; not called when it ends by itself

  void Dispose() override {
    if (_disposed) return;
    _disposed = true;
    auto stop = std::move(teardown);
    teardown = nullptr;
    Release();
    if (stop) stop();
  }
  bool disposed() const override { return _disposed; }

  void Next(const T& value) {
    if (_disposed || !onNext) return;
    Scope scope(*this);
    onNext(value);
  }
  void Completed() {
    if (_disposed) return;
    _disposed = true;
    teardown = nullptr;
    Scope scope(*this);
    if (onCompleted) onCompleted();
  }
  void Error(const std::exception_ptr& error) {
    if (_disposed) return;
    _disposed = true;
    teardown = nullptr;
    Scope scope(*this);
    if (onError)
      onError(error);
    else
      ReportUnhandledError(error);
  }

 private:
  // Callbacks are dropped once the node is over, but never while one of them runs.
  struct Scope {
    Node& node;
    explicit Scope(Node& n) : node(n) { ++node._depth; }
    ~Scope() {
      if (--node._depth == 0 && node._disposed) node.Release();
    }
  };
  void Release() {
    if (_depth > 0) return;
    onNext = nullptr;
    onCompleted = nullptr;
    onError = nullptr;
  }

  bool _disposed = false;
  int _depth = 0;
};

// What an Observable is made from: something that accepts subscribers.
template <class T>
class Source {
 public:
  virtual ~Source() = default;
  virtual void Attach(const std::shared_ptr<Node<T>>& node) = 0;
};

}  // namespace detail

// Pushes into one subscriber. Calls after the end (or after the subscriber disposed) do nothing.
template <class T>
class Observer {
 public:
  Observer() = default;
  explicit Observer(std::shared_ptr<detail::Node<T>> node) : _node(std::move(node)) {}

  void OnNext(const T& value) const {
    if (_node) _node->Next(value);
  }
  void OnNext() const requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
  void OnCompleted() const {
    if (_node) _node->Completed();
  }
  void OnError(std::exception_ptr error) const {
    if (_node) _node->Error(error);
  }
  // True once the subscriber is gone or the stream has ended: a producer may stop early.
  bool closed() const { return !_node || _node->disposed(); }

 private:
  std::shared_ptr<detail::Node<T>> _node;
};

template <class T>
class Observable {
 public:
  using NextFn = std::function<void(const T&)>;
  using CompletedFn = std::function<void()>;
  using ErrorFn = std::function<void(std::exception_ptr)>;

  Observable() = default;
  explicit Observable(std::shared_ptr<detail::Source<T>> source) : _source(std::move(source)) {}

  bool valid() const { return bool(_source); }

  // Any callback may be empty. An error without an error callback is written to the debug log.
  Subscription Subscribe(NextFn onNext, CompletedFn onCompleted = {}, ErrorFn onError = {}) const {
    if (!_source) throw std::logic_error("Subscribe on an empty stream");
    auto node = std::make_shared<detail::Node<T>>();
    node->onNext = std::move(onNext);
    node->onCompleted = std::move(onCompleted);
    node->onError = std::move(onError);
    _source->Attach(node);
    return Subscription(std::weak_ptr<detail::Node<T>>(node), 1);
  }
  // For completion-only streams: only the end matters.
  Subscription SubscribeCompleted(CompletedFn onCompleted) const {
    return Subscribe({}, std::move(onCompleted));
  }

 private:
  std::shared_ptr<detail::Source<T>> _source;
};

}  // namespace engine::rx
