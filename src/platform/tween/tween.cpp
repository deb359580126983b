/*
 * Runs the life of a tween: configuration, delay, start, loops, completion and kill. Advance takes
 * one time step, moves the position through the loops and hands eased progress to Apply; Finish is
 * the common ending for Advance and Complete. Callbacks may pause, restart or kill the tween they
 * belong to, so control calls bump _version, and running code compares it after a callback and
 * stops if it changed.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/tween/tween_system.h"

namespace engine {

namespace {
// Frame times are summed in floats: 60 frames of 1/60 s must finish a one-second tween.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

Tween::Tween(float duration) : _duration(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  _customEaseParams = false;
  return *this;
}

// The flag makes ApplyCurrent pass these values on; the one-argument SetEase clears it, so old
// parameters can't leak into a new curve.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  _ease = ease;
  _overshoot = overshootOrAmplitude;
  _period = period;
  _customEaseParams = true;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  _delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  _loops = loops < 0 ? -1 : loops;
  _loopType = type;
  return *this;
}

Tween& Tween::SetPhase(TweenPhase phase) {
  _phase = phase;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  _realTime = realTime;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  _autoKill = autoKill;
  return *this;
}

Tween& Tween::SetLink(Object& object) {
  _link = Handle<Object>(&object);
  _hasLink = true;
  return *this;
}

Tween& Tween::OnStart(Callback callback) {
  _onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnPlay(Callback callback) {
  _onPlay = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  _onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  _onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  _onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  _onKill = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (_killed || !_playing) return;
  _playing = false;
  ++_version;
}

// A completed tween ignores this and needs Restart. The pending flag makes the next Advance past
// the delay call _onPlay.
void Tween::Play() {
  if (_killed || _complete || _playing) return;
  _playing = true;
  _playPending = true;
  ++_version;
  Register();
}

void Tween::Restart(bool includeDelay) {
  if (_killed) return;
  ++_version;
  Rewind(includeDelay);
  Register();
}

// Leaves _started alone, so Setup doesn't run again and _onStart doesn't fire a second time.
// Before the first start there is nothing to apply yet.
void Tween::Rewind(bool includeDelay) {
  _position = 0.0f;
  _loopIndex = 0;
  _delayElapsed = 0.0f;
  _delayDone = !includeDelay;
  _complete = false;
  _playing = true;
  _playPending = true;
  if (_started) ApplyCurrent();  // back at the start value at once
}

void Tween::Complete() {
  if (_killed || _complete) return;
  ++_version;
  EnsureStarted();
  Finish();
}

void Tween::Kill(bool complete) {
  if (_killed) return;
  if (complete) {
    Complete();  // may kill it already (auto-kill)
    if (_killed) return;
  }
  ++_version;
  _killed = true;
  _playing = false;
  // Moved to a local so the function outlives any release of the members and can't be called
  // twice. The raised depth delays that release until it returns, even by an exception.
  Callback onKill = std::move(_onKill);
  _onKill = nullptr;
  if (onKill) {
    ++_callbackDepth;
    struct Depth {
      int& depth;
      ~Depth() { --depth; }
    } depth{_callbackDepth};
    onKill();
  }
  ReleaseIfKilled();
}

// On completion _loopIndex stays on the last loop with the position at its end: three loops of 2 s
// give 2 * 2 + 2 = 6.
float Tween::Elapsed(bool includeLoops) const {
  return (includeLoops ? float(_loopIndex) * _duration : 0.0f) + _position;
}

int Tween::CompletedLoops() const {
  return _complete ? _loopIndex + 1 : _loopIndex;
}

void Tween::Register() {
  if (_registered || _inSequence || !_system || !_system->system) return;
  if (auto self = weak_from_this().lock()) _system->system->Register(std::move(self));
}

// Setup waits until the delay is over or Complete is called. The flag is set first, so a nested
// call can't run it twice.
void Tween::EnsureStarted() {
  if (_started) return;
  _started = true;
  Setup();
}

// Returns false when the callback changed the tween through a control call, telling the caller to
// drop its now stale step. A missing callback counts as success.
bool Tween::Invoke(const Callback& callback) {
  if (!callback) return true;
  const uint32_t version = _version;
  ++_callbackDepth;
  struct Depth {
    Tween& tween;
    ~Depth() {
      --tween._callbackDepth;
      tween.ReleaseIfKilled();
    }
  } depth{*this};
  callback();
  return version == _version && !_killed;
}

void Tween::ReleaseIfKilled() {
  // Never while one of the callbacks runs: it would destroy the function being executed.
  if (!_killed || _callbackDepth > 0) return;
  _onStart = nullptr;
  _onPlay = nullptr;
  _onStepComplete = nullptr;
  _onUpdate = nullptr;
  _onComplete = nullptr;
  _onKill = nullptr;
  ReleaseTarget();
}

void Tween::ApplyCurrent() {
  float t = _duration > 0.0f ? std::clamp(_position / _duration, 0.0f, 1.0f) : 1.0f;
  if (_isSequence) {
    Apply(t);
    return;
  }
  // Odd loops run backwards by flipping t before easing. A sequence has returned above with plain
  // progress, neither flipped nor eased.
  if (_loopType == LoopType::Yoyo && (_loopIndex % 2) == 1) t = 1.0f - t;
  Apply(_customEaseParams ? Easing::Evaluate(_ease, t, _overshoot, _period) : Easing::Evaluate(_ease, t));
}

// Jumps to the last loop before applying, so a two-loop yoyo has index 1 and ends back at its
// start value. Endless tweens keep their current loop.
void Tween::Finish() {
  const int total = TotalLoops();
  if (total > 0) _loopIndex = total - 1;
  _position = _duration;
  _complete = true;
  _playing = false;
  const uint32_t version = _version;
  ApplyCurrent();
  if (version != _version || _killed) return;
  if (!Invoke(_onUpdate)) return;
  if (!Invoke(_onComplete)) return;
  if (_autoKill) Kill();
}

// Returns the time left over once the tween finishes, and 0 while it still runs or was
// interrupted.
float Tween::Advance(float dt) {
  if (_killed || !_playing || _complete) return 0.0f;
  // _hasLink separates a tween that was never linked from one whose object has gone; only the
  // latter is killed.
  if (_hasLink && !_link) {
    Kill();
    return 0.0f;
  }
  const uint32_t version = _version;
  if (!_delayDone) {
    _delayElapsed += dt;
    if (_delayElapsed + kTimeTolerance < _delay) return 0.0f;
    // Time beyond the delay counts towards the motion: with a 0.5 s delay, 0.4 s elapsed and a 0.2
    // s step, 0.1 s remains.
    dt = std::max(0.0f, _delayElapsed - _delay);
    _delayDone = true;
  }
  if (!_started) {
    EnsureStarted();
    if (!Invoke(_onStart)) return 0.0f;
  }
  if (_playPending) {
    _playPending = false;
    if (!Invoke(_onPlay)) return 0.0f;
  }
  if (version != _version) return 0.0f;

  _position += dt;
  const int total = TotalLoops();
  while (_position + kTimeTolerance >= _duration) {
    // A zero duration finishes at once whatever the loop count, since the position could never
    // fall below it.
    const bool last = _duration <= 0.0f || (total > 0 && _loopIndex + 1 >= total);
    if (last) {
      float left = std::max(0.0f, _position - _duration);
      Finish();
      return left;
    }
    const float over = std::max(0.0f, _position - _duration);
    if (_onStepComplete) {
      // The loop's end value is what its listener sees, before the next loop begins.
      _position = _duration;
      ApplyCurrent();
    }
    // The surplus carries into the next loop, so one long step can cross several: 2.5 s on a 1 s
    // tween with three loops ends at 0.5 in the third.
    _position = over;
    ++_loopIndex;
    if (!Invoke(_onStepComplete)) return 0.0f;
  }
  ApplyCurrent();
  if (version != _version || _killed) return 0.0f;
  Invoke(_onUpdate);
  return 0.0f;
}

}  // namespace engine
