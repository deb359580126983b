/*
 * Steps coroutines from the frame loop. Each co_await passes through an await_transform overload,
 * which records in the promise's WaitState what the routine waits for, or lets it run on when
 * there is nothing to wait for. The scheduler keeps an Entry per started routine; its three passes
 * test the wait states, resume the routines that are ready and then drop finished entries. A
 * routine that awaits another is not polled: Finish of the awaited one resumes it. Resumes can
 * nest, so entries are erased only while no routine is on the call stack.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/async_operation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

// Held by unique_ptr, so a reference to an entry stays good when starting another routine makes
// the vector grow.
struct RoutineScheduler::Entry {
  uint32_t id;
  Routine::CoroutineHandle handle;
  Handle<GameObject> owner;
  // Compared by address in StopAll, never dereferenced.
  GameObject* ownerRaw;
  uint32_t waitingParent = 0;  // a routine that awaits this one
  uint32_t ownedChild = 0;     // a child started by co_await Routine, stopped with this one
  bool running = false;
  bool finished = false;
};

// final_suspend always suspends, so a frame never frees itself: whoever holds the handle has to
// destroy it.
Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    other._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();  // never started
}

namespace {

// Stamps a fresh state with the current frame and physics step, so that Ready can ask whether
// either has moved on. Callers replace the whole state, which leaves nothing of an earlier wait
// behind.
Routine::WaitState Wait(WaitKind kind) {
  Engine& e = Engine::Get();
  Routine::WaitState w;
  w.kind = kind;
  w.frame = e.time().frameCount;
  w.physicsStep = e.time().physicsStepCount;
  w.registeredAtEndOfFrame = e.phase() == FramePhase::EndOfFrame;
  return w;
}

}  // namespace

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = Wait(WaitKind::NextFrame);
  return {false};
}
Awaiter Routine::promise_type::await_transform(EndOfFrame) {
  wait = Wait(WaitKind::EndOfFrame);
  return {false};
}
Awaiter Routine::promise_type::await_transform(NextPhysicsStep) {
  wait = Wait(WaitKind::PhysicsStep);
  return {false};
}
// The deadline is fixed when the wait begins: at time 10, two seconds end at 12. Zero seconds
// still wait for the next frame, because Ready asks for a later frame first.
Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait(WaitKind::Seconds);
  wait.until = Engine::Get().time().time + double(w.seconds);
  return {false};
}
Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = Wait(WaitKind::RealSeconds);
  wait.until = Engine::Get().time().unscaledTime + double(w.seconds);
  return {false};
}
// A predicate that throws here throws inside the routine's own body, at the co_await; one that
// throws in a later poll is caught in ResumeReady.
Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  if (w.predicate()) return {true};
  wait = Wait(WaitKind::Predicate);
  wait.predicate = std::move(w.predicate);
  return {false};
}
Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  auto p = std::move(w.predicate);
  return await_transform(WaitUntil{[p] { return !p(); }});
}
// A null operation counts as done.
Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  if (!op || op->isDone()) return {true};
  wait = Wait(WaitKind::Operation);
  wait.operation = std::move(op);
  return {false};
}
// The child runs up to its first wait inside this call, before the parent has suspended.
Awaiter Routine::promise_type::await_transform(Routine child) {
  uint32_t childId = scheduler->StartChild(std::move(child), id);
  if (childId == 0) return {true};  // finished at once (or could not start)
  wait = Wait(WaitKind::Routine);
  wait.routine = childId;
  return {false};
}
// The target does not become an owned child, so stopping the waiting routine leaves it running.
Awaiter Routine::promise_type::await_transform(RoutineHandle other) {
  RoutineScheduler::Entry* target = scheduler->Find(other.id);
  if (!target || target->finished || other.id == id) return {true};
  target->waitingParent = id;
  wait = Wait(WaitKind::Routine);
  wait.routine = other.id;
  return {false};
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) {
  for (auto& e : _entries)
    if (e->id == id) return e.get();
  return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) const {
  for (auto& e : _entries)
    if (e->id == id) return e.get();
  return nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, GameObject& owner) {
  if (!routine.valid()) return {};
  // A refused routine has not run at all; its frame is destroyed with the parameter.
  if (!owner.activeInHierarchy()) {
    Debug::LogError("Routine couldn't be started because the object '" + owner.name + "' is inactive");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = _nextId++;
  entry->handle = routine.Release();
  entry->owner = Handle<GameObject>(&owner);
  entry->ownerRaw = &owner;
  // Both must be set before the first resume, since awaiting a child or a handle uses them.
  entry->handle.promise().scheduler = this;
  entry->handle.promise().id = entry->id;
  ++owner.routineCount;
  Entry& ref = *entry;
  uint32_t id = entry->id;
  _entries.push_back(std::move(entry));
  Resume(ref);
  return RoutineHandle{id};
}

uint32_t RoutineScheduler::StartChild(Routine child, uint32_t parentId) {
  Entry* parent = Find(parentId);
  if (!parent) return 0;
  GameObject* owner = parent->owner.get();
  if (!owner) return 0;
  RoutineHandle h = Start(std::move(child), *owner);
  Entry* c = Find(h.id);
  if (!c || c->finished) return 0;
  // Set only after Start has returned. A child that ended during Start therefore resumed nobody,
  // and the 0 returned above tells the parent to go on without suspending.
  c->waitingParent = parentId;
  if ((parent = Find(parentId))) parent->ownedChild = h.id;
  return h.id;
}

// Runs the routine to its next suspension. The running flag refuses re-entry, and _depth keeps
// Compact from erasing entries in use. After an exception the coroutine stands at its final
// suspend, so done() is true and the routine ends below.
void RoutineScheduler::Resume(Entry& entry) {
  if (entry.finished || entry.running) return;
  entry.running = true;
  ++_depth;
  entry.handle.resume();
  --_depth;
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Engine::LogException(e);
    } catch (...) {
      Debug::LogError("Exception: unknown error in a routine");
    }
    promise.error = nullptr;
  }
  if (entry.handle.done() || entry.finished) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
  if (entry.handle) {
    entry.handle.destroy();
    entry.handle = {};
  }
  // Stop has already lowered the owner's count for a routine that was stopped while running, so it
  // must not drop twice.
  bool wasFinished = entry.finished;
  entry.finished = true;
  if (!wasFinished) {
    if (GameObject* owner = entry.owner.get()) --owner->routineCount;
  }
  uint32_t parentId = entry.waitingParent;
  entry.waitingParent = 0;
  if (uint32_t child = entry.ownedChild) {
    entry.ownedChild = 0;
    Stop(RoutineHandle{child});
  }
  // The parent goes on at once, not in the next frame, but only if it still waits for this very
  // routine.
  if (parentId) {
    Entry* parent = Find(parentId);
    if (parent && !parent->finished && parent->handle &&
        parent->handle.promise().wait.kind == WaitKind::Routine &&
        parent->handle.promise().wait.routine == entry.id) {
      parent->handle.promise().wait.kind = WaitKind::None;
      parent->ownedChild = 0;
      Resume(*parent);
    }
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  Entry* entry = Find(handle.id);
  if (!entry || entry->finished) return;
  // A coroutine may be destroyed only while suspended, so a running one is just marked; Resume
  // then passes it to Finish.
  if (entry->running) {
    // It stopped itself (or its owner): end it once it next suspends.
    entry->finished = true;
    entry->waitingParent = 0;
    if (GameObject* owner = entry->owner.get()) --owner->routineCount;
    return;
  }
  entry->waitingParent = 0;  // a stopped routine does not resume the one awaiting it
  Finish(*entry);
}

void RoutineScheduler::StopAll(GameObject& owner) {
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = *_entries[i];
    if (!e.finished && e.ownerRaw == &owner && e.owner.get() == &owner) Stop(RoutineHandle{e.id});
  }
}

// When called from inside a routine, running frames are left for Resume to finish and the list
// stays until a later Compact.
void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = *_entries[i];
    if (e.handle && !e.running) {
      e.handle.destroy();
      e.handle = {};
    }
    e.finished = true;
  }
  if (_depth == 0) _entries.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->finished;
}

int RoutineScheduler::runningCount() const {
  int n = 0;
  for (auto& e : _entries) n += e->finished ? 0 : 1;
  return n;
}

bool RoutineScheduler::Ready(const Routine::WaitState& w, WaitKind phase) const {
  Engine& engine = Engine::Get();
  const TimeState& t = engine.time();
  switch (phase) {
    case WaitKind::PhysicsStep:
      // A wait registered at step 7 ends once the count reaches 8.
      return w.kind == WaitKind::PhysicsStep && t.physicsStepCount > w.physicsStep;
    case WaitKind::EndOfFrame:
      // A wait registered earlier in frame 10 ends in frame 10; one registered during its
      // end-of-frame phase waits for frame 11.
      return w.kind == WaitKind::EndOfFrame && (w.frame < t.frameCount || !w.registeredAtEndOfFrame);
    default:
      break;
  }
  if (w.frame >= t.frameCount) return false;  // everything below resumes from the next frame on
  // Absorbs rounding: a wait due at 12.0 also ends at 11.9999995 instead of costing another frame.
  constexpr double kEpsilon = 1e-6;
  switch (w.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return t.time + kEpsilon >= w.until;
    case WaitKind::RealSeconds:
      return t.unscaledTime + kEpsilon >= w.until;
    case WaitKind::Predicate:
      return w.predicate();
    case WaitKind::Operation:
      return w.operation->isDone();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeReady(WaitKind phase) {
  // Taken once, so routines started during the pass are not visited; they have already run to
  // their first wait.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *_entries[i];
    if (e.finished || e.running || !e.handle) continue;
    auto& wait = e.handle.promise().wait;
    // The NextFrame pass also serves the timed, predicate and operation waits.
    if (phase == WaitKind::NextFrame) {
      if (wait.kind == WaitKind::PhysicsStep || wait.kind == WaitKind::EndOfFrame ||
          wait.kind == WaitKind::Routine || wait.kind == WaitKind::None)
        continue;
    } else if (wait.kind != phase) {
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(wait, phase);
    } catch (const std::exception& ex) {
      Engine::LogException(ex);  // a throwing predicate ends its routine
      Stop(RoutineHandle{e.id});
      continue;
    }
    if (!ready) continue;
    // Cleared before resuming, because the routine's next co_await writes into this same state.
    wait.kind = WaitKind::None;
    wait.predicate = nullptr;
    wait.operation = nullptr;
    Resume(e);
  }
  Compact();
}

// Resume and ResumeReady hold references to entries, hence no erasing while a routine runs.
void RoutineScheduler::Compact() {
  if (_depth > 0) return;
  std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) {
    if (e->finished && e->handle && !e->running) {
      e->handle.destroy();
      e->handle = {};
    }
    return e->finished && !e->running;
  });
}

void RoutineScheduler::ResumePhysicsWaits() {
  ResumeReady(WaitKind::PhysicsStep);
}
void RoutineScheduler::ResumeFrameWaits() {
  ResumeReady(WaitKind::NextFrame);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
  _inEndOfFrame = true;
  ResumeReady(WaitKind::EndOfFrame);
  _inEndOfFrame = false;
}

}  // namespace engine
