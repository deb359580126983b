/*
 * Drives the global time scale, either by two prepared tweens or by a frame-by-frame routine.
 * OnCreate builds both tweens paused, and FreezeTime and UnfreezeTime each pause one and restart
 * the other, so OnCreate must have run before them. A tween that reaches its end raises its event;
 * one paused on the way does not.
 */
#include "game/flow/time_control.h"

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"

namespace game {

namespace {

// The tween keeps a reference to `done`, so the event must outlive it; OnDestroy kills both tweens
// for that reason.
std::shared_ptr<engine::Tween> TimeScaleTween(float from, float to, float seconds, engine::Event<>& done) {
  auto tween =
      engine::Tweens::FromTo(from, to, seconds, [](float scale) { engine::Time::SetTimeScale(scale); });
  // Without auto-kill off, a finished tween could not be restarted for the next shot.
  tween->SetEase(engine::Ease::OutQuint)
      .SetPhase(engine::TweenPhase::Late)
      .SetRealTime()
      .SetAutoKill(false)
      .OnComplete([&done] { done.Invoke(); });
  tween->Pause();
  return tween;
}

}  // namespace

void TimeControl::OnCreate() {
  freezeTimeTweener = TimeScaleTween(1.0f, kFrozenScale, kFreezeSeconds, timeFreezed);
  unfreezeTimeTweener = TimeScaleTween(kFrozenScale, 1.0f, kUnfreezeSeconds, timeUnfreezed);
  freezeTimeTweener->SetLink(*this);
  unfreezeTimeTweener->SetLink(*this);
}

void TimeControl::OnDestroy() {
  if (freezeTimeTweener) freezeTimeTweener->Kill();
  if (unfreezeTimeTweener) unfreezeTimeTweener->Kill();
}

void TimeControl::FreezeTime() {
  engine::Application::SetScreenState("shot");
  // Only one of the two tweens writes the time scale at a time.
  unfreezeTimeTweener->Pause();
  freezeTimeTweener->Restart();
}

void TimeControl::UnfreezeTime() {
  engine::Application::SetScreenState("play");
  freezeTimeTweener->Pause();
  unfreezeTimeTweener->Restart();
}

// Half-way through a move from 1 to 0.07 the scale is 0.535. With zero or negative seconds the
// loop is skipped, which also avoids the division, and the end value is set at once.
engine::Routine TimeControl::ScaleTime(float start, float end, float seconds) {
  double last = engine::Time::realtimeSinceStartup();
  float timer = 0.0f;
  while (timer < seconds) {
    engine::Time::SetTimeScale(start + (end - start) * timer / seconds);
    co_await engine::NextFrame{};
    const double now = engine::Time::realtimeSinceStartup();
    timer += float(now - last);
    last = now;
  }
  // The last frame usually oversteps the duration, so the exact end value is written here.
  engine::Time::SetTimeScale(end);
}

}  // namespace game
