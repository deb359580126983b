/*
 * Moves a play head over clips and turns its position into two results: objects switched on or
 * off, and a camera offered to bound brains. Activation is pushed out whenever playback starts or
 * advances, while cameras are pulled, as the brain asks its drivers during its own update. An
 * enabled player is a driver of the brains it is bound to, and disabling it takes it off their
 * lists.
 */
#include "platform/camera/timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/time.h"

namespace engine {

const TimelineClip* TimelineTrack::ClipAt(double t) const {
  const TimelineClip* found = nullptr;
  // The end is exclusive, so with clips 0 to 1.5 and 1.5 to 3, time 1.5 gives the second. Where
  // clips overlap, the later one in the list wins.
  for (const TimelineClip& c : clips)
    if (t >= c.start && t < c.end()) found = &c;
  return found;
}

double TimelineAsset::duration() const {
  double d = 0.0;
  for (const auto& track : tracks)
    for (const auto& clip : track.clips) d = std::max(d, clip.end());
  return d;
}

// The pointers refer to elements of tracks, so adding or removing tracks can invalidate them and
// any binding made with them.
std::vector<const TimelineTrack*> TimelineAsset::outputs() const {
  std::vector<const TimelineTrack*> out;
  for (const auto& t : tracks) out.push_back(&t);
  return out;
}

void TimelinePlayer::Play() {
  // The time is left alone, so Play after Pause resumes where it stopped; without an asset the
  // player stays stopped.
  _playing = playableAsset != nullptr;
  ApplyActivation();
}

void TimelinePlayer::Pause() {
  _playing = false;
}

void TimelinePlayer::Stop() {
  _playing = false;
  time = 0.0;
}

void TimelinePlayer::OnEnable() {
  for (auto& b : _bindings)
    if (CameraBrain* brain = b.brain.get()) brain->AddDriver(this);
  if (playOnAwake) {
    time = 0.0;
    Play();
  }
}

void TimelinePlayer::OnDisable() {
  Stop();
  for (auto& b : _bindings)
    if (CameraBrain* brain = b.brain.get()) brain->RemoveDriver(this);
}

void TimelinePlayer::OnUpdate() {
  if (_playing) Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void TimelinePlayer::Advance(double dt) {
  if (!_playing || !playableAsset) return;
  time += dt;
  double length = playableAsset->duration();
  if (time >= length) {
    switch (wrapMode) {
      case WrapMode::Hold:
        time = length;
        break;
      case WrapMode::Loop:
        // A length of 4 with time 4.5 wraps to 0.5, keeping the overshoot. The test matters
        // because fmod by zero gives NaN.
        time = length > 0.0 ? std::fmod(time, length) : 0.0;
        break;
      case WrapMode::None:
        // Stop clears _playing, so the ApplyActivation below switches the clip targets off.
        Stop();
        break;
    }
  }
  ApplyActivation();
}

void TimelinePlayer::ApplyActivation() {
  if (!playableAsset) return;
  for (const auto& track : playableAsset->tracks) {
    if (track.kind != TrackKind::Activation) continue;
    for (const auto& clip : track.clips) {
      GameObject* target = clip.target.get();
      if (!target) continue;
      bool on = _playing && time >= clip.start && time < clip.end();
      // SetActive is called only on a change, not on every frame.
      if (target->activeSelf() != on) target->SetActive(on);
    }
  }
}

void TimelinePlayer::SetGenericBinding(const TimelineTrack* track, CameraBrain* brain) {
  // Dropping the old entry first keeps one binding per track; a null brain therefore just unbinds
  // it.
  std::erase_if(_bindings, [track](const Binding& b) { return b.track == track; });
  if (brain) {
    _bindings.push_back({track, Handle<CameraBrain>(brain)});
    brain->ReserveDriver();
    if (isActiveAndEnabled()) brain->AddDriver(this);
  }
}

CameraBrain* TimelinePlayer::GetGenericBinding(const TimelineTrack* track) const {
  for (const auto& b : _bindings)
    if (b.track == track) return b.brain.get();
  return nullptr;
}

VirtualCamera* TimelinePlayer::CameraFor(const CameraBrain& brain) const {
  if (!_playing) return nullptr;
  for (const auto& b : _bindings) {
    if (b.brain.get() != &brain || !b.track || b.track->kind != TrackKind::Camera) continue;
    // Hold keeps the last frame of the timeline in view once the play head reached the end.
    double t = time;
    // Clip ends are exclusive, so at exactly the duration no clip would match; stepping back 1e-6
    // s finds the clip that ends last.
    if (wrapMode == WrapMode::Hold && playableAsset && t >= playableAsset->duration())
      t = std::max(0.0, playableAsset->duration() - 1e-6);
    if (const TimelineClip* clip = b.track->ClipAt(t)) return clip->camera.get();
  }
  return nullptr;
}

}  // namespace engine
