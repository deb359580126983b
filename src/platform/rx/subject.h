#pragma once
// Subject<T>: a stream its owner pushes into by hand; every subscriber receives what is pushed
// after it subscribed, in subscription order.
//
//   Subject<Request> output;
//   Observable<Request> Output() { return output.AsObservable(); }
//   output.OnNext(request); ... output.OnCompleted(); output.Dispose();
//
// A subject ends once (OnCompleted or OnError); later values are ignored, and a subscriber that
// arrives after the end is told at once. Subscribing or disposing during a delivery is safe: a
// subscriber disposed during it gets nothing more, one added during it first hears the next value.
// Dispose drops every subscriber without telling it; using a disposed subject is an error.
// Subject<Unit> is the completion-only stream (OnNext() carries no data).
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/rx/disposable.h"
#include "platform/rx/observable.h"

namespace engine::rx {

namespace detail {

template <class T>
class SubjectCore final : public Source<T>, public std::enable_shared_from_this<SubjectCore<T>> {
 public:
  void Attach(const std::shared_ptr<Node<T>>& node) override {
    ThrowIfDisposed();
    if (_completed) {
      node->Completed();
      return;
    }
    if (_error) {
      node->Error(_error);
      return;
    }
    Compact();
    _nodes.push_back(node);
  }

  void Next(const T& value) {
    ThrowIfDisposed();
    if (_completed || _error) return;
    Deliver([&](Node<T>& n) { n.Next(value); });
  }
  void Completed() {
    ThrowIfDisposed();
    if (_completed || _error) return;
    _completed = true;
    Deliver([](Node<T>& n) { n.Completed(); });
  }
  void Error(const std::exception_ptr& error) {
    ThrowIfDisposed();
    if (_completed || _error) return;
    _error = error;
    Deliver([&](Node<T>& n) { n.Error(error); });
  }
  void Dispose() {
    if (_disposed) return;
    _disposed = true;
    for (size_t i = 0; i < _nodes.size(); ++i) _nodes[i]->Dispose();
    Compact();
  }

  bool completed() const { return _completed; }
  bool disposed() const { return _disposed; }
  int subscriberCount() const {
    int n = 0;
    for (auto& node : _nodes) n += node->disposed() ? 0 : 1;
    return n;
  }

 private:
  template <class F>
  void Deliver(F&& deliver) {
    // Subscribers added during the delivery are appended past `count`; the list keeps every node
    // alive until the outermost delivery ends, so the raw pointer stays valid.
    // The subject may be destroyed by a callback: keep its state alive until the delivery ends.
    auto keepAlive = this->shared_from_this();
    const size_t count = _nodes.size();
    ++_depth;
    struct Depth {
      SubjectCore& core;
      ~Depth() {
        --core._depth;
        core.Compact();
      }
    } depth{*this};
    for (size_t i = 0; i < count; ++i) {
      Node<T>* node = _nodes[i].get();
      if (!node->disposed()) deliver(*node);
    }
  }
  void Compact() {
    if (_depth > 0) return;
    std::erase_if(_nodes, [](const std::shared_ptr<Node<T>>& n) { return n->disposed(); });
  }
  void ThrowIfDisposed() const {
    if (_disposed) throw std::logic_error("The stream was used after it was disposed");
  }

  std::vector<std::shared_ptr<Node<T>>> _nodes;
  std::exception_ptr _error;
  bool _completed = false;
  bool _disposed = false;
  int _depth = 0;
};

}  // namespace detail

template <class T>
class Subject final : public IDisposable {
 public:
  Subject() : _core(std::make_shared<detail::SubjectCore<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) { _core->Next(value); }
  void OnNext() requires std::is_same_v<T, Unit> { _core->Next(Unit{}); }
  void OnCompleted() { _core->Completed(); }
  void OnError(std::exception_ptr error) { _core->Error(error); }
  void Dispose() override { _core->Dispose(); }

  Observable<T> AsObservable() const { return Observable<T>(_core); }
  operator Observable<T>() const { return AsObservable(); }
  Subscription Subscribe(typename Observable<T>::NextFn onNext,
                         typename Observable<T>::CompletedFn onCompleted = {},
                         typename Observable<T>::ErrorFn onError = {}) const {
    return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted), std::move(onError));
  }

  Subscription SubscribeCompleted(typename Observable<T>::CompletedFn onCompleted) const {
    return AsObservable().SubscribeCompleted(std::move(onCompleted));
  }

  bool completed() const { return _core->completed(); }
  bool disposed() const { return _core->disposed(); }
  int subscriberCount() const { return _core->subscriberCount(); }

 private:
  std::shared_ptr<detail::SubjectCore<T>> _core;
};

}  // namespace engine::rx
