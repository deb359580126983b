#pragma once
// FromRoutine: a stream made from a routine. Each subscription starts its own run of the routine on
// the given object (through the engine's routine scheduler); the routine pushes into the observer it
// is given. Nothing runs before a subscription; disposing the subscription stops the routine and
// cancels its token. The routine also stops with its object, like every routine; a stream that has
// completed leaves its routine alone (it ends when its code returns).
//
//   Observable<Answer> Ask(Request r) {
//     return FromRoutine<Answer>(gameObject(), [this, r](Observer<Answer> out, CancellationToken) {
//       return Answer(r, out);  // a Routine that awaits, then out.OnNext(...), out.OnCompleted()
//     });
//   }
//
// The factory takes (Observer<T>) or (Observer<T>, CancellationToken) and returns a Routine.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/rx/observable.h"

namespace engine::rx {

// Tells a routine that its subscriber has gone (set when the subscription is disposed).
class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken Make() {
    CancellationToken t;
    t._flag = std::make_shared<bool>(false);
    return t;
  }
  bool IsCancellationRequested() const { return _flag && *_flag; }
  void Cancel() const {
    if (_flag) *_flag = true;
  }

 private:
  std::shared_ptr<bool> _flag;
};

namespace detail {

template <class T, class Factory>
class RoutineSource final : public Source<T> {
 public:
  RoutineSource(GameObject& owner, Factory factory) : _owner(&owner), _factory(std::move(factory)) {}

  void Attach(const std::shared_ptr<Node<T>>& node) override {
    GameObject* owner = _owner.get();
    if (!owner)
      throw std::logic_error("A stream made from a routine was subscribed after its object was destroyed");
    struct Run {
      RoutineHandle handle;
      CancellationToken token = CancellationToken::Make();
    };
    auto run = std::make_shared<Run>();
    Handle<GameObject> ownerHandle(owner);
    node->teardown = [run, ownerHandle] {
      run->token.Cancel();
      // A gone object has stopped its routines already (and may belong to an engine that is gone).
      if (run->handle && ownerHandle) Engine::Get().routines().Stop(run->handle);
    };
    Routine routine;
    if constexpr (std::is_invocable_v<Factory&, Observer<T>, CancellationToken>)
      routine = _factory(Observer<T>(node), run->token);
    else
      routine = _factory(Observer<T>(node));
    RoutineHandle handle = Engine::Get().routines().Start(std::move(routine), *owner);
    run->handle = handle;
    // Disposed while the routine ran up to its first wait: stop it now that its handle is known.
    if (node->disposed() && run->token.IsCancellationRequested()) Engine::Get().routines().Stop(handle);
  }

 private:
  Handle<GameObject> _owner;
  Factory _factory;
};

}  // namespace detail

template <class T, class Factory>
Observable<T> FromRoutine(GameObject& owner, Factory factory) {
  static_assert(std::is_invocable_r_v<Routine, Factory&, Observer<T>, CancellationToken> ||
                    std::is_invocable_r_v<Routine, Factory&, Observer<T>>,
                "the factory takes (Observer<T>[, CancellationToken]) and returns a Routine");
  return Observable<T>(std::make_shared<detail::RoutineSource<T, Factory>>(owner, std::move(factory)));
}

}  // namespace engine::rx
