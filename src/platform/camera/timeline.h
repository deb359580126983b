#pragma once
// A minimal timeline: an asset of output tracks holding clips over time ranges, and a player that
// advances through it. A camera track bound to a CameraBrain makes the camera of the clip under the
// play head live on that brain (above every priority) while the player plays; with no clip under
// the play head the brain goes back to priorities.
//
// Scene fields of TimelinePlayer:
//   "playOnAwake": true, "wrapMode": 0 (hold) | 1 (loop) | 2 (none: stop at the end),
//   "useUnscaledTime": false,
//   "tracks": [{"name": "Markers", "kind": "markers"},
//              {"name": "Cameras", "kind": "camera", "binding": {"ref": <object with a brain>},
//               "clips": [{"start": 0, "duration": 1.5, "camera": {"ref": <virtual camera object>}}]}]
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class VirtualCamera;
class CameraBrain;

enum class TrackKind { Markers, Camera, Activation };

struct TimelineClip {
  double start = 0.0;
  double duration = 1.0;
  Handle<VirtualCamera> camera;  // camera tracks
  Handle<GameObject> target;     // activation tracks: active during the clip
  double end() const { return start + duration; }
};

struct TimelineTrack {
  std::string name;
  TrackKind kind = TrackKind::Markers;
  std::vector<TimelineClip> clips;
  const TimelineClip* ClipAt(double time) const;  // the last clip covering time
};

class TimelineAsset {
 public:
  std::vector<TimelineTrack> tracks;
  double duration() const;
  // The tracks in order (every track is an output here).
  std::vector<const TimelineTrack*> outputs() const;
};

enum class WrapMode { Hold, Loop, None };

class TimelinePlayer : public Component {
 public:
  std::shared_ptr<TimelineAsset> playableAsset;
  bool playOnAwake = true;
  WrapMode wrapMode = WrapMode::Hold;
  bool useUnscaledTime = false;
  double time = 0.0;

  void Play();
  void Pause();
  void Stop();  // back to 0, not playing
  bool playing() const { return _playing; }
  // Advances the play head (the per-frame hook calls it with the frame time).
  void Advance(double dt);

  void SetGenericBinding(const TimelineTrack* track, CameraBrain* brain);
  CameraBrain* GetGenericBinding(const TimelineTrack* track) const;
  // The camera a camera track bound to brain asks for now, or nullptr.
  VirtualCamera* CameraFor(const CameraBrain& brain) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void ApplyActivation();
  struct Binding {
    const TimelineTrack* track;
    Handle<CameraBrain> brain;
  };
  std::vector<Binding> _bindings;
  bool _playing = false;
};

}  // namespace engine
