/*
 * Reads scene fields into the camera and timeline components, and registers one reader per
 * component type. Nested records are read by lambdas that write straight into the component being
 * filled. Choices spelled as words go into a local string first and are matched exactly, with an
 * unknown word reported through Fail under its field name. The timeline reader depends on order:
 * it builds the whole asset, collecting one brain pointer per track, and binds tracks to brains
 * only afterwards.
 */
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/timeline.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/component_registry.h"

namespace engine {

namespace {

void ReadLens(FieldReader& f, LensSettings& lens) {
  f.Field("fieldOfView", lens.fieldOfView);
  f.Field("nearClipPlane", lens.nearClipPlane);
  f.Field("farClipPlane", lens.farClipPlane);
  f.Field("horizontalFit", lens.horizontalFit);
  // Checked after the read, so a bad value is already in lens when Fail is called. Both ends, 0
  // and 1, are accepted.
  if (lens.horizontalFit < 0.0f || lens.horizontalFit > 1.0f) f.Fail("horizontalFit", "must be from 0 to 1");
  f.Field("fitAspect", lens.fitAspect);
  // Written as a negated test because NaN fails every comparison: this form refuses it along with
  // zero and negative values.
  if (!(lens.fitAspect > 0.0f)) f.Fail("fitAspect", "must be positive");
}

// "portrait": [x, y], the stage's screen point on a portrait view.
void ReadPortraitScreen(FieldReader& f, PortraitScreen& portrait) {
  // The presence of the field is what sets the first member to true: [0.3, 0.6] gives {true, 0.3,
  // 0.6}, while a record without it leaves portrait as it was.
  if (!f.Has("portrait")) return;
  glm::vec2 point(0.5f);
  f.Field("portrait", point);
  portrait = {true, point.x, point.y};
}

// Matching is exact, including case. There is no return after Fail, so the function relies on Fail
// not coming back.
BlendStyle ParseBlendStyle(FieldReader& f, const std::string& text) {
  if (text == "cut") return BlendStyle::Cut;
  if (text == "linear") return BlendStyle::Linear;
  if (text == "easeInOut") return BlendStyle::EaseInOut;
  if (text == "easeIn") return BlendStyle::EaseIn;
  if (text == "easeOut") return BlendStyle::EaseOut;
  f.Fail("style", "unknown blend style '" + text + "' (cut, linear, easeInOut, easeIn, easeOut)");
}

// Relies on Fail not coming back, as ParseBlendStyle does. A new TrackKind needs its word added
// both to the tests and to the message.
TrackKind ParseTrackKind(FieldReader& f, const std::string& text) {
  if (text == "markers") return TrackKind::Markers;
  if (text == "camera") return TrackKind::Camera;
  if (text == "activation") return TrackKind::Activation;
  f.Fail("kind", "unknown track kind '" + text + "' (markers, camera, activation)");
}

void ReadCameraFields(FieldReader& f, Camera& c) {
  f.Field("fieldOfView", c.fieldOfView);
  f.Field("nearClipPlane", c.nearClipPlane);
  f.Field("farClipPlane", c.farClipPlane);
  std::string clear;
  f.Field("clearFlags", clear);
  // An empty string and "sky" both leave clearFlags at the value it already had; only "solidColor"
  // changes it.
  if (clear == "solidColor")
    c.clearFlags = CameraClearFlags::SolidColor;
  else if (!clear.empty() && clear != "sky")
    f.Fail("clearFlags", "expected 'sky' or 'solidColor', got '" + clear + "'");
  f.Field("backgroundColor", c.backgroundColor);
  f.Field("depth", c.depth);
}

// "body" and "aim" pick the virtual camera's behaviours; "framing" and "composer" tune them.
void ReadVirtualCameraStages(FieldReader& f, VirtualCamera& v) {
  // Naming a default writes nothing, so just "none" changes a mode.
  std::string body, aim;
  f.Field("body", body);  // "framing" (default) or "none"
  f.Field("aim", aim);    // "composer" (default) or "none"
  if (body == "none")
    v.bodyMode = BodyMode::None;
  else if (!body.empty() && body != "framing")
    f.Fail("body", "expected 'framing' or 'none', got '" + body + "'");
  if (aim == "none")
    v.aimMode = AimMode::None;
  else if (!aim.empty() && aim != "composer")
    f.Fail("aim", "expected 'composer' or 'none', got '" + aim + "'");
  // Read whatever the body mode is, so a scene can keep its framing values while body is "none".
  f.Record("framing", [&](FieldReader& r) {
    r.Field("trackedObjectOffset", v.body.trackedObjectOffset);
    r.Field("cameraDistance", v.body.cameraDistance);
    r.Field("xDamping", v.body.xDamping);
    r.Field("yDamping", v.body.yDamping);
    r.Field("zDamping", v.body.zDamping);
    r.Field("screenX", v.body.screenX);
    r.Field("screenY", v.body.screenY);
    ReadPortraitScreen(r, v.body.portrait);
    r.Field("portraitPitch", v.body.portraitPitch);
  });
  f.Record("composer", [&](FieldReader& r) {
    r.Field("trackedObjectOffset", v.composer.trackedObjectOffset);
    r.Field("screenX", v.composer.screenX);
    r.Field("screenY", v.composer.screenY);
    r.Field("horizontalDamping", v.composer.horizontalDamping);
    r.Field("verticalDamping", v.composer.verticalDamping);
    ReadPortraitScreen(r, v.composer.portrait);
  });
}

void ReadVirtualCameraFields(FieldReader& f, VirtualCamera& v) {
  f.Field("priority", v.priority);
  Transform* target = nullptr;
  // SetFollow is called only when the field is there, so leaving it out does not clear a target
  // set earlier.
  if (f.Has("follow")) {
    f.Field("follow", target);
    v.SetFollow(target);
  }
  if (f.Has("lookAt")) {
    // The variable is shared with follow; without this reset, a lookAt that Field left unset would
    // pass on the follow target.
    target = nullptr;
    f.Field("lookAt", target);
    v.SetLookAt(target);
  }
  f.Record("lens", [&](FieldReader& r) { ReadLens(r, v.lens); });
  ReadVirtualCameraStages(f, v);
}

void ReadCameraBrainFields(FieldReader& f, CameraBrain& b) {
  f.Record("defaultBlend", [&](FieldReader& r) {
    std::string style;
    r.Field("style", style);
    // Style and time are separate settings: a time of 0 or less makes the blend a cut whatever
    // style is named here.
    if (!style.empty()) b.defaultBlend.style = ParseBlendStyle(r, style);
    r.Field("time", b.defaultBlend.time);
  });
  std::string method;
  f.Field("updateMethod", method);
  if (method == "physicsStep")
    b.updateMethod = BrainUpdateMethod::PhysicsStep;
  else if (!method.empty() && method != "lateUpdate")
    f.Fail("updateMethod", "expected 'lateUpdate' or 'physicsStep', got '" + method + "'");
  f.Field("ignoreTimeScale", b.ignoreTimeScale);
}

// One entry of "tracks"; its binding (a brain, or none) goes to the end of bindings.
TimelineTrack ReadTimelineTrack(FieldReader& t, std::vector<CameraBrain*>& bindings) {
  TimelineTrack track;
  t.Field("name", track.name);
  std::string kind = "markers";
  t.Field("kind", kind);
  track.kind = ParseTrackKind(t, kind);
  CameraBrain* brain = nullptr;
  if (t.Has("binding")) t.Field("binding", brain);
  // Pushed even when null, so that bindings[i] belongs to track i. A markers track followed by a
  // bound camera track gives {null, brain}.
  bindings.push_back(brain);
  t.RecordArray("clips", [&](FieldReader& c, int) {
    TimelineClip clip;
    c.Field("start", clip.start);
    c.Field("duration", clip.duration);
    // A clip covers its start up to but not including its end, so one of zero length could never
    // be under the play head.
    if (clip.duration <= 0.0) c.Fail("duration", "must be positive");
    if (c.Has("camera")) c.Field("camera", clip.camera);
    if (c.Has("target")) {
      GameObject* target = nullptr;
      c.Field("target", target);
      clip.target = Handle<GameObject>(target);
    }
    track.clips.push_back(clip);
  });
  return track;
}

void ReadTimelinePlayerFields(FieldReader& f, TimelinePlayer& p) {
  f.Field("playOnAwake", p.playOnAwake);
  f.Field("wrapMode", p.wrapMode);
  f.Field("useUnscaledTime", p.useUnscaledTime);
  // Without tracks the player keeps whatever asset and bindings it already has.
  if (!f.Has("tracks")) return;
  auto asset = std::make_shared<TimelineAsset>();
  std::vector<CameraBrain*> bindings;
  f.RecordArray("tracks",
                [&](FieldReader& t, int) { asset->tracks.push_back(ReadTimelineTrack(t, bindings)); });
  p.playableAsset = asset;
  // Taken only once every track is in: outputs returns pointers into the tracks vector, and a
  // later push_back could move the tracks and leave the bindings dangling. The player's shared
  // asset keeps them alive.
  auto outputs = asset->outputs();
  for (size_t i = 0; i < bindings.size(); ++i)
    if (bindings[i]) p.SetGenericBinding(outputs[i], bindings[i]);
}

void RegisterCameras(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera", ReadCameraFields);
  registry.Register<VirtualCamera>("VirtualCamera", ReadVirtualCameraFields);
  registry.Register<CameraBrain>("CameraBrain", ReadCameraBrainFields);
}

void RegisterTimeline(ComponentRegistry& registry) {
  registry.Register<TimelinePlayer>("TimelinePlayer", ReadTimelinePlayerFields);
}

}  // namespace

void RegisterCameraComponents(ComponentRegistry& registry) {
  RegisterCameras(registry);
  RegisterTimeline(registry);
}

}  // namespace engine
