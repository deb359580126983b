#pragma once
// Tween: moves a value from a start to an end over a duration along an easing curve.
//
//   auto t = Tweens::To([&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 1.0f);
//   t->SetEase(Ease::OutQuint).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).SetRealTime();
//
// Tweens are made by the factories of tweens.h and held by std::shared_ptr. The tween system keeps
// the running ones; a holder may keep one beyond its end (SetAutoKill(false)) to restart it.
//
// Timeline of one run: delay, then loops of `duration` seconds each. A restart loop jumps back to the
// start value; a yoyo loop plays the previous one backwards. Loops: 1 (default) plays once, n plays
// n times, -1 repeats until killed. A zero duration finishes at the first update.
//
// Callbacks, in the order they can fire within one update:
//   OnStart        once, when the delay ends for the first time (the start value is read just before)
//   OnPlay         when the delay ends after creation or a restart, and when a paused tween resumes
//   OnStepComplete at the end of every loop but the last
//   OnUpdate       after every update that wrote the value
//   OnComplete     once the last loop ends (or on Complete())
//   OnKill         when the tween is killed (auto-kill after completion included)
// A callback may create, pause, restart, complete or kill any tween, its own included; an exception
// thrown by one is written to the debug log and kills the tween that threw.
//
// A killed tween stays valid for whoever holds it but does nothing any more; its callbacks and its
// getter and setter are released (so captured objects are freed). Capture a tween's own pointer in
// its callbacks only weakly: a strong capture keeps it alive until it is killed.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/handle.h"
#include "platform/tween/ease.h"

namespace engine {

class Object;
class TweenSystem;
struct TweenSystemLink;

enum class LoopType { Restart, Yoyo };

// Where in the frame the tween is updated: with the routines after the per-frame hooks, or after the
// late hooks (for values that must follow everything else in the frame).
enum class TweenPhase { Update, Late };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings. Each returns the tween so that they can be chained after a factory call.
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetPhase(TweenPhase phase);
  // Real time ignores the time scale: such a tween runs at full speed in slow motion and in pause.
  Tween& SetRealTime(bool realTime = true);
  // By default a completed tween is killed; false keeps it for Restart.
  Tween& SetAutoKill(bool autoKill);
  // Kills the tween (without completing it) once the object is destroyed, so that a tween never
  // writes into a component or object that is gone.
  Tween& SetLink(Object& object);

  Tween& OnStart(Callback callback);
  Tween& OnPlay(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnKill(Callback callback);

  // Control. None of them does anything on a killed tween.
  void Pause();
  // Resumes a paused tween (a completed one stays complete: use Restart).
  void Play();
  // Back to the beginning (to the start value, when it is known) and playing; with includeDelay the
  // delay is waited again.
  void Restart(bool includeDelay = true);
  // Jumps to the end of the last loop (of the current loop when looping endlessly) and completes.
  void Complete();
  void Kill(bool complete = false);

  bool IsActive() const { return !_killed; }
  bool IsPlaying() const { return !_killed && _playing && !_complete; }
  bool IsComplete() const { return _complete; }
  // Seconds played, without the delay; with includeLoops the finished loops count too.
  float Elapsed(bool includeLoops = true) const;
  float Duration() const { return _duration; }
  float Delay() const { return _delay; }
  int Loops() const { return _loops; }
  int CompletedLoops() const;
  Ease ease() const { return _ease; }
  TweenPhase phase() const { return _phase; }
  bool realTime() const { return _realTime; }
  bool autoKill() const { return _autoKill; }

 protected:
  explicit Tween(float duration);
  // Writes the value for an eased progress (0 = start, 1 = end; outside for back or elastic curves).
  virtual void Apply(float progress) = 0;
  // Once, before the first update after the delay: reads the start value from the target.
  virtual void Setup() {}
  // Drops the getter and setter (after a kill).
  virtual void ReleaseTarget() {}

 private:
  friend class TweenSystem;
  friend class Tweens;
  friend class TweenSequence;

  // Moves the tween dt seconds on; returns the time left over past its completion.
  float Advance(float dt);
  void ApplyCurrent();
  void Finish();
  void Register();
  void Rewind(bool includeDelay);
  void EnsureStarted();
  // Calls a callback; false when the callback changed the tween's state (then the caller stops).
  bool Invoke(const Callback& callback);
  void ReleaseIfKilled();
  int TotalLoops() const { return _loops < 0 ? -1 : (_loops == 0 ? 1 : _loops); }

  float _duration;
  float _delay = 0.0f;
  float _delayElapsed = 0.0f;
  float _position = 0.0f;  // seconds into the current loop
  int _loopIndex = 0;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  Ease _ease = Ease::Unset;
  float _overshoot = 0.0f;
  float _period = 0.0f;
  bool _customEaseParams = false;
  TweenPhase _phase = TweenPhase::Update;
  bool _realTime = false;
  bool _autoKill = true;
  bool _playing = true;
  bool _playPending = true;
  bool _delayDone = false;
  bool _started = false;
  bool _complete = false;
  bool _killed = false;
  bool _registered = false;
  bool _hasLink = false;
  bool _inSequence = false;  // driven by a sequence, not by the system
  bool _isSequence = false;  // takes the raw progress: no ease, no yoyo
  int _callbackDepth = 0;
  uint32_t _version = 0;  // bumped by every change of state from outside the update
  Handle<Object> _link;
  Callback _onStart, _onPlay, _onStepComplete, _onUpdate, _onComplete, _onKill;
  std::shared_ptr<TweenSystemLink> _system;
};

}  // namespace engine
