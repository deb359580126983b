#pragma once
// Routine: a long procedure written as a C++20 coroutine and stepped by the frame loop.
//
//   Routine Countdown() {
//     co_await WaitSeconds{2};          // scaled time (held while the time scale is 0)
//     co_await WaitRealSeconds{0.5f};   // real time
//     co_await NextFrame{};             // phase 5 of the next frame
//     co_await EndOfFrame{};            // phase 8 of this frame
//     co_await NextPhysicsStep{};       // after the next physics step
//     co_await op;                      // an AsyncOperationPtr, polled once per frame until done
//     co_await WaitUntil{[&] { return ready; }};
//     co_await Other();                 // starts a child routine and waits for it to finish
//   }
//   RoutineHandle h = component.StartRoutine(Countdown());
//
// A routine is started on an object and runs at once up to its first wait. It stops when the object
// is deactivated or destroyed, or by StopRoutine. An exception thrown inside a routine is written to
// the debug log as an error and ends that routine; the frame goes on.
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/routine_handle.h"

namespace engine {

class AsyncOperation;  // async_operation.h, where an operation is made or awaited
class GameObject;
class RoutineScheduler;

struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

enum class WaitKind {
  None,
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Seconds,
  RealSeconds,
  Predicate,
  Operation,
  Routine
};

class Routine {
 public:
  struct promise_type;
  using CoroutineHandle = coro::coroutine_handle<promise_type>;

  struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    int frame = 0;
    long long physicsStep = 0;
    bool registeredAtEndOfFrame = false;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    uint32_t routine = 0;
  };

  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    RoutineScheduler* scheduler = nullptr;
    uint32_t id = 0;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(coro::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(NextPhysicsStep);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(std::shared_ptr<AsyncOperation> op);
    Awaiter await_transform(Routine child);
    Awaiter await_transform(RoutineHandle other);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  bool valid() const { return bool(_handle); }
  CoroutineHandle Release() {
    auto h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(CoroutineHandle h) : _handle(h) {}
  CoroutineHandle _handle;
};

class RoutineScheduler {
 public:
  RoutineScheduler();  // out of line, as is the destructor: an entry is defined in routine.cpp
  ~RoutineScheduler();

  // Starts routine on owner and runs it up to its first wait. An inactive owner cannot run routines:
  // this logs an error and returns an empty handle.
  RoutineHandle Start(Routine routine, GameObject& owner);
  void Stop(RoutineHandle handle);
  void StopAll(GameObject& owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  int runningCount() const;

  // Called by the frame loop.
  void ResumePhysicsWaits();
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();

 private:
  friend struct Routine::promise_type;
  struct Entry;  // one started routine (routine.cpp)

  Entry* Find(uint32_t id);
  const Entry* Find(uint32_t id) const;
  uint32_t StartChild(Routine child, uint32_t parentId);
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  bool Ready(const Routine::WaitState& wait, WaitKind phase) const;
  void ResumeReady(WaitKind phase);
  void Compact();

  std::vector<std::unique_ptr<Entry>> _entries;
  uint32_t _nextId = 1;
  int _depth = 0;
  bool _inEndOfFrame = false;
};

}  // namespace engine
