/*
 * Plays a controller's state machines and writes the resulting pose to the bones. SetController
 * resets the parameters and layers, and the next Evaluate binds the bones by name. Evaluate starts
 * from the rest pose and, layer by layer, advances the clocks, checks transitions, samples the
 * current state, mixes in a crossfade source and lays the result over the pose so far. Clip events
 * crossed on the way are queued with their offset into the frame, and DeliverEvents hands them out
 * later. Parameters set between frames are read at the next transition check.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_event_receiver.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/find_descendant.h"
#include "platform/animation/string_hash.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine::animation {

namespace {

// Both markers are negative, so a source of 0 or more can be told apart as the index of a state
// that keeps playing during the crossfade.
constexpr int kNoSource = -1;
constexpr int kSnapshot = -2;  // the crossfade starts from a frozen pose, not from a playing state

}  // namespace

// One per controller layer, in the same order; state and from index that layer's states. During a
// crossfade, state is already the target and from is what it fades out of.
struct Animator::LayerState {
  float weight = 1.0f;
  int state = 0;
  // Not wrapped or clamped here: in a looping clip of 1 second, 2.5 means halfway through the
  // third pass. SampleState brings it into the clip's range.
  double time = 0.0;  // clip seconds played in the state (state speed included)
  int from = kNoSource;
  double fromTime = 0.0;
  float blendElapsed = 0.0f;
  float blendDuration = 0.0f;
  bool posed = false;  // the layer pose buffer holds a pose
};

// Accepts "Run" as well as "Base.Run" without building a string. The length test (4 + 1 + 3 = 8
// for "Base.Run") comes first, so the positions read after it are within range.
bool AnimatorStateInfo::IsName(std::string_view nameOrPath) const {
  if (nameOrPath == name) return true;
  return nameOrPath.size() == layerName.size() + 1 + name.size() &&
         nameOrPath.substr(0, layerName.size()) == layerName && nameOrPath[layerName.size()] == '.' &&
         nameOrPath.substr(layerName.size() + 1) == name;
}

// Defaulted here and not in a header because destroying the layers needs the complete LayerState,
// which is defined above.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnCreate() {
  // A controller that was set from code before this call takes precedence over the path.
  if (!controllerPath.empty() && !_controller) SetController(controllerPath);
}

void Animator::OnEnable() {
  AnimationSystem::Get().Add(*this);
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::TryGet()) system->Remove(*this);
}

void Animator::SetController(const std::string& assetPath) {
  controllerPath = assetPath;
  SetController(AnimationSystem::Get().LoadController(Engine::Get().AssetPath(assetPath)));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  _bound = false;
  // Queued events point at names inside the old controller's clips, so they must go with it.
  // Emptying the queue also ends a DeliverEvents loop that is in progress.
  _events.clear();
  ResetRuntime();
}

// Builds _params and _layers parallel to the controller's own lists, so one index serves both the
// definition and its runtime value. Without a controller both stay empty.
void Animator::ResetRuntime() {
  _params.clear();
  _layers.clear();
  if (!_controller) return;
  for (const ParameterDef& p : _controller->parameters) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset whatever default the controller gives it.
    v.b = p.type == ParameterType::Trigger ? false : p.defaultBool;
    _params.push_back(v);
  }
  for (const LayerDef& l : _controller->layers) {
    LayerState s;
    s.weight = std::clamp(l.weight, 0.0f, 1.0f);
    s.state = l.defaultState;
    _layers.push_back(s);
  }
  _events.reserve(16);
}

void Animator::Rebind() {
  // Marks the binding as outdated; the next Evaluate looks the bones up again, which picks up
  // changes in the hierarchy.
  _bound = false;
}

// Looks up the bones, records their rest pose and sizes the buffers, so that Evaluate can work on
// plain arrays indexed by bone.
void Animator::Bind() {
  _bound = true;
  if (!_controller) return;
  const size_t n = _controller->bones.size();
  std::vector<Handle<GameObject>> previous = std::move(_bones);
  std::vector<glm::quat> previousRot = std::move(_restRotations);
  std::vector<glm::vec3> previousPos = std::move(_restPositions);
  _bones.assign(n, Handle<GameObject>());
  _restRotations.assign(n, glm::quat(1, 0, 0, 0));
  _restPositions.assign(n, glm::vec3(0.0f));
  for (size_t i = 0; i < n; ++i) {
    GameObject* bone = FindDescendant(transform(), _controller->bones[i]);
    // A bone that is not found keeps an empty handle and a neutral rest pose. It is still computed
    // like the others, but Evaluate skips it when writing.
    if (!bone) continue;
    _bones[i] = Handle<GameObject>(bone);
    // A bone bound before keeps its rest pose (its current pose is an animated one).
    bool known = i < previous.size() && previous[i].get() == bone;
    _restRotations[i] = known ? previousRot[i] : bone->transform().localRotation();
    _restPositions[i] = known ? previousPos[i] : bone->transform().localPosition();
  }
  // Flags the bones for which a clip of this controller has a Position or Height track. Evaluate
  // leaves the local position of the others alone, so other code can set it.
  _positionAnimated.assign(n, 0);
  for (const ClipBinding& binding : _controller->clips)
    for (size_t t = 0; t < binding.clip->tracks.size(); ++t)
      if (binding.clip->tracks[t].kind != TrackKind::Rotation)
        _positionAnimated[size_t(binding.trackBones[t])] = 1;
  for (auto* v : {&_poseRot, &_fromRot, &_toRot}) v->assign(n, glm::quat(1, 0, 0, 0));
  for (auto* v : {&_posePos, &_fromPos, &_toPos}) v->assign(n, glm::vec3(0.0f));
  // The layers lie one after another in these buffers, bone b of layer l at l * n + b: with 20
  // bones, layer 2 starts at 40.
  const size_t perLayers = n * _controller->layers.size();
  _layerRot.assign(perLayers, glm::quat(1, 0, 0, 0));
  _snapRot.assign(perLayers, glm::quat(1, 0, 0, 0));
  _layerPos.assign(perLayers, glm::vec3(0.0f));
  _snapPos.assign(perLayers, glm::vec3(0.0f));
  // The layer buffers now hold neutral values, not a pose that was shown, so a transition that
  // starts before they are refilled cuts instead of fading.
  for (LayerState& l : _layers) l.posed = false;
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::ReportOnce(uint32_t hash, const std::string& message) const {
  // Logs one message per key, so a wrong name used in every frame does not flood the log. Key 0 is
  // the missing controller and the name's hash an unknown parameter; a wrong type uses the hash
  // xor a constant, so it is remembered separately.
  if (std::find(_reported.begin(), _reported.end(), hash) != _reported.end()) return;
  _reported.push_back(hash);
  Debug::LogError(message);
}

// Returns an index valid for both the controller's parameters and _params, or -1 after reporting.
// On -1 the setters do nothing and the getters return false or 0.
int Animator::ParameterFor(std::string_view name, int type, const char* operation) const {
  const uint32_t hash = HashName(name);
  if (!_controller) {
    ReportOnce(0, "Animator on '" + gameObject().name + "': " + operation + "('" + std::string(name) +
                      "') without a controller");
    return -1;
  }
  int index = _controller->FindParameter(hash);
  if (index < 0) {
    ReportOnce(hash, "Animator on '" + gameObject().name + "': parameter '" + std::string(name) +
                         "' does not exist in " + _controller->source);
    return -1;
  }
  int actual = int(_controller->parameters[size_t(index)].type);
  if (actual != type) {
    ReportOnce(hash ^ 0x9e3779b9u, "Animator on '" + gameObject().name + "': " + operation + "('" +
                                       std::string(name) + "'): the parameter is a " +
                                       ParameterTypeName(ParameterType(actual)) + ", not a " +
                                       ParameterTypeName(ParameterType(type)));
    return -1;
  }
  return index;
}

// Asks without logging and does not look at the type, so a parameter found here can still be
// refused by a setter of another type.
bool Animator::HasParameter(std::string_view name) const {
  return _controller && _controller->FindParameter(HashName(name)) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ParameterFor(name, int(ParameterType::Bool), "SetBool"); i >= 0) _params[size_t(i)].b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = ParameterFor(name, int(ParameterType::Float), "SetFloat"); i >= 0) _params[size_t(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = ParameterFor(name, int(ParameterType::Int), "SetInteger"); i >= 0) _params[size_t(i)].i = value;
}
// The trigger stays set until a transition that waits for it fires or ResetTrigger clears it;
// setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
  if (int i = ParameterFor(name, int(ParameterType::Trigger), "SetTrigger"); i >= 0)
    _params[size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParameterFor(name, int(ParameterType::Trigger), "ResetTrigger"); i >= 0)
    _params[size_t(i)].b = false;
}
bool Animator::GetBool(std::string_view name) const {
  int i = ParameterFor(name, int(ParameterType::Bool), "GetBool");
  return i >= 0 && _params[size_t(i)].b;
}
float Animator::GetFloat(std::string_view name) const {
  int i = ParameterFor(name, int(ParameterType::Float), "GetFloat");
  return i >= 0 ? _params[size_t(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  int i = ParameterFor(name, int(ParameterType::Int), "GetInteger");
  return i >= 0 ? _params[size_t(i)].i : 0;
}
bool Animator::GetTrigger(std::string_view name) const {
  int i = ParameterFor(name, int(ParameterType::Trigger), "GetTrigger");
  return i >= 0 && _params[size_t(i)].b;
}

// ---- layers and states -----------------------------------------------------------------------

int Animator::layerCount() const {
  return int(_layers.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  return _controller ? _controller->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return _layers[size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Debug::LogError("Animator on '" + gameObject().name + "': SetLayerWeight: no layer " +
                    std::to_string(layer) + " (the controller has " + std::to_string(layerCount()) + ")");
    return;
  }
  _layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

namespace {
float ClipLength(const AnimatorController& c, const StateDef& s) {
  return s.clip >= 0 ? c.clips[size_t(s.clip)].clip->length : 0.0f;
}
// Normalised time uses one second per pass for a state without clip.
double NormalizedOf(const AnimatorController& c, const StateDef& s, double time) {
  // The result keeps counting passes: 3 seconds in a clip of 2 seconds gives 1.5, one full pass
  // and a half.
  float length = ClipLength(c, s);
  return time / double(length > 0.0f ? length : 1.0f);
}
}  // namespace

// During a crossfade this describes the state being faded to, since StartTransition switches the
// state at once. Without a controller, or for a layer out of range, the default info is returned.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!_controller || layer < 0 || layer >= layerCount()) return info;
  const LayerDef& l = _controller->layers[size_t(layer)];
  const LayerState& ls = _layers[size_t(layer)];
  const StateDef& s = l.states[size_t(ls.state)];
  info.name = s.name;
  info.layerName = l.name;
  if (s.clip >= 0) info.clipName = _controller->clips[size_t(s.clip)].clip->name;
  info.nameHash = s.hash;
  info.fullPathHash = s.fullPathHash;
  info.normalizedTime = float(NormalizedOf(*_controller, s, ls.time));
  info.length = ClipLength(*_controller, s);
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && _layers[size_t(layer)].from != kNoSource;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  return CrossFade(stateName, 0.0f, layer, normalizedTime);
}

// A negative layer searches all layers from 0 up and takes the first that has the state. A layer
// past the end never enters the loop and ends in the error below.
bool Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer, float normalizedTime) {
  if (!_controller) {
    Debug::LogError("Animator on '" + gameObject().name + "': Play('" + std::string(stateName) +
                    "') without a controller");
    return false;
  }
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? layerCount() - 1 : layer;
  for (int l = first; l <= last && l < layerCount(); ++l) {
    int state = _controller->FindState(l, stateName);
    if (state < 0) continue;
    StartTransition(l, state, std::max(0.0f, durationSeconds), normalizedTime);
    return true;
  }
  Debug::LogError("Animator on '" + gameObject().name + "': Play: no state '" + std::string(stateName) +
                  "' in " + (layer < 0 ? std::string("any layer") : "layer " + std::to_string(layer)) +
                  " of " + _controller->source);
  return false;
}

// Makes the given state current at once and records what to fade from. Without a duration, or
// before the layer has shown a pose, there is no source and the change is a cut.
void Animator::StartTransition(int layer, int state, float duration, float normalizedTime) {
  LayerState& l = _layers[size_t(layer)];
  if (duration > 0.0f && l.posed) {
    if (l.from != kNoSource) {
      // Interrupting a crossfade: freeze what the layer showed last and fade from that.
      const size_t n = _poseRot.size(), base = size_t(layer) * n;
      // The layer buffer holds the mix from the last Evaluate. With A half faded into B, a change
      // to C starts from that halfway pose, so the bones do not jump.
      std::copy_n(_layerRot.begin() + long(base), n, _snapRot.begin() + long(base));
      std::copy_n(_layerPos.begin() + long(base), n, _snapPos.begin() + long(base));
      l.from = kSnapshot;
    } else {
      // The old state and its time must be saved before they are overwritten below; AdvanceLayer
      // keeps this source playing during the fade.
      l.from = l.state;
      l.fromTime = l.time;
    }
    l.blendElapsed = 0.0f;
    l.blendDuration = duration;
  } else {
    l.from = kNoSource;
  }
  const StateDef& s = _controller->layers[size_t(layer)].states[size_t(state)];
  float length = ClipLength(*_controller, s);
  l.state = state;
  // The start point is a fraction of the clip: 0.25 in a clip of 2 seconds starts at 0.5 seconds.
  l.time = double(normalizedTime) * double(length > 0.0f ? length : 1.0f);
}

// ---- evaluation ------------------------------------------------------------------------------

float Animator::FrameDeltaTime() const {
  return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

bool Animator::ConditionsHold(const TransitionDef& t, double previousNormalized, double normalized,
                              bool loop) const {
  // Without loop the exit time stays met once passed, so a condition may come true later. With
  // loop it is met only in the frame that crosses it: for 0.9, going from 1.85 to 1.95 gives
  // floor(1.05) = 1 against floor(0.95) = 0. From 1 upwards it counts total passes and is crossed
  // once in forward play.
  if (t.hasExitTime) {
    const double e = t.exitTime;
    bool met;
    if (!loop)
      met = normalized >= e;
    else if (e < 1.0)
      met = std::floor(normalized - e) > std::floor(previousNormalized - e) && normalized >= e;
    else
      met = previousNormalized < e && e <= normalized;
    if (!met) return false;
  }
  // All conditions must hold together. An empty list holds, so such a transition depends on its
  // exit time alone, or fires at the first check if it has none.
  for (const Condition& c : t.conditions) {
    const ParamValue& v = _params[size_t(c.parameter)];
    const ParameterType type = _controller->parameters[size_t(c.parameter)].type;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::True:
        ok = v.b;
        break;
      case ConditionMode::False:
        ok = !v.b;
        break;
      // Reads the trigger without clearing it, because a later condition may still fail;
      // CheckTransitions clears it once the transition fires.
      case ConditionMode::Set:
        ok = v.b;
        break;
      case ConditionMode::Greater:
        ok = type == ParameterType::Int ? float(v.i) > c.threshold : v.f > c.threshold;
        break;
      case ConditionMode::Less:
        ok = type == ParameterType::Int ? float(v.i) < c.threshold : v.f < c.threshold;
        break;
      case ConditionMode::Equals:
        // The threshold is a float and is rounded to the nearest integer first, so 2.6 compares as
        // 3.
        ok = v.i == int(std::lround(c.threshold));
        break;
      case ConditionMode::NotEquals:
        ok = v.i != int(std::lround(c.threshold));
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Starts at most one transition. Those from any state come before those of the current state, and
// within each list the first that holds wins, so the order in the controller is the priority.
bool Animator::CheckTransitions(int layer, double previousNormalized, double normalized) {
  const LayerDef& def = _controller->layers[size_t(layer)];
  LayerState& l = _layers[size_t(layer)];
  const bool loop = def.states[size_t(l.state)].loop;
  const TransitionDef* fired = nullptr;
  for (const TransitionDef& t : def.anyTransitions) {
    // Without this, an any-state transition whose bool stays true would restart its own target
    // state at every check.
    if (t.to == l.state && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t, previousNormalized, normalized, loop)) {
      fired = &t;
      break;
    }
  }
  if (!fired) {
    for (const TransitionDef& t : def.transitions) {
      if (t.from != l.state) continue;
      if (ConditionsHold(t, previousNormalized, normalized, loop)) {
        fired = &t;
        break;
      }
    }
  }
  if (!fired) return false;
  // Layers are advanced in order, so a trigger consumed by layer 0 is no longer set when layer 1
  // checks its transitions in the same frame.
  for (const Condition& c : fired->conditions)
    if (c.mode == ConditionMode::Set) _params[size_t(c.parameter)].b = false;  // the trigger is consumed
  StartTransition(layer, fired->to, fired->duration, fired->offset);
  return true;
}

void Animator::AdvanceLayer(int layer, float dt) {
  const LayerDef& def = _controller->layers[size_t(layer)];
  LayerState& l = _layers[size_t(layer)];

  // Queues the events between two clip times. The interval includes its start but not its end, so
  // an event exactly on a frame boundary fires in the later frame and not twice. Playing backwards
  // queues nothing.
  auto queue = [&](const StateDef& s, double from, double to, float rate) {
    if (s.clip < 0 || rate <= 0.0f || !(to > from)) return;
    const AnimationClip& clip = *_controller->clips[size_t(s.clip)].clip;
    if (clip.events.empty()) return;
    const double length = clip.length;
    // Passes of the clip that the interval [from, to) touches; a clip that does not loop has one.
    const long firstPass = s.loop ? long(std::floor(from / length)) : 0;
    const long lastPass = s.loop ? long(std::floor(to / length)) : 0;
    // In a looping clip of 2 seconds, going from 1.9 to 2.1 touches passes 0 and 1; an event at 0
    // then lies at 2.0 on pass 1 and is found.
    for (long pass = firstPass; pass <= lastPass; ++pass) {
      for (const ClipEvent& e : clip.events) {
        const double at = double(pass) * length + double(e.time);
        if (at < from || at >= to) continue;
        // Dividing by the rate turns clip time into seconds since the start of the frame: 0.1 clip
        // seconds at rate 2 is 0.05. This makes events of states with different speeds comparable
        // when Evaluate sorts them.
        _events.push_back({float((at - from) / double(rate)), &e.name});
      }
    }
  };

  // A source state goes on playing and queuing events while it fades out; a frozen snapshot has no
  // clock to advance.
  if (l.from >= 0) {
    const StateDef& fs = def.states[size_t(l.from)];
    const float rate = speed * fs.speed;
    const double before = l.fromTime;
    l.fromTime += double(dt * rate);
    queue(fs, before, l.fromTime, rate);
  }
  if (l.from != kNoSource) {
    // The fade follows the Animator's speed but not the state's, and takes its absolute value so
    // that it also completes in backward play.
    l.blendElapsed += dt * std::fabs(speed);
    if (l.blendElapsed >= l.blendDuration) l.from = kNoSource;
  }

  const StateDef& s = def.states[size_t(l.state)];
  const float rate = speed * s.speed;
  const double before = l.time;
  l.time += double(dt * rate);
  queue(s, before, l.time, rate);

  // A held clock (time scale 0, speed 0) also holds the state machine.
  if (dt <= 0.0f || rate == 0.0f) return;
  // Checked after the clocks have moved, so a state entered here is sampled in this frame exactly
  // at its offset and first advances in the next.
  CheckTransitions(layer, NormalizedOf(*_controller, s, before), NormalizedOf(*_controller, s, l.time));
}

// Writes only the bones that have a track in the clip and are in the layer's mask. The caller must
// fill the arrays first, as the other entries, and x and z for a Height track, keep what is there.
void Animator::SampleState(int state, int layerIndex, double time, glm::quat* rotations,
                           glm::vec3* positions) const {
  const LayerDef& def = _controller->layers[size_t(layerIndex)];
  const StateDef& s = def.states[size_t(state)];
  if (s.clip < 0) return;
  const ClipBinding& binding = _controller->clips[size_t(s.clip)];
  const AnimationClip& clip = *binding.clip;
  float t;
  if (s.loop) {
    double wrapped = std::fmod(time, double(clip.length));
    // fmod keeps the sign of the time: -0.5 in a clip of 2 seconds stays -0.5 and becomes 1.5
    // here, so backward play wraps round too.
    if (wrapped < 0.0) wrapped += clip.length;
    t = float(wrapped);
  } else {
    t = float(std::clamp(time, 0.0, double(clip.length)));
  }
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const size_t bone = size_t(binding.trackBones[i]);
    if (!def.mask[bone]) continue;
    const BoneTrack& track = clip.tracks[i];
    switch (track.kind) {
      case TrackKind::Rotation:
        rotations[bone] = clip.SampleRotation(track, t);
        break;
      case TrackKind::Position:
        positions[bone] = clip.SamplePosition(track, t);
        break;
      case TrackKind::Height:
        positions[bone].y = clip.SamplePosition(track, t).y;
        break;
    }
  }
}

namespace {
glm::quat Blend(const glm::quat& a, glm::quat b, float t) {
  // Full weight gives b itself, with no rounding from a slerp.
  if (t >= 1.0f) return b;
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::slerp(a, b, t);
}
}  // namespace

void Animator::Evaluate(float dt) {
  if (!_controller) return;
  if (!_bound) Bind();
  _events.clear();
  const size_t n = _bones.size();
  // Each frame starts again from the rest pose, so a bone that no layer drives now returns to rest
  // and does not keep its last animated value.
  std::copy(_restRotations.begin(), _restRotations.end(), _poseRot.begin());
  std::copy(_restPositions.begin(), _restPositions.end(), _posePos.begin());

  for (int li = 0; li < layerCount(); ++li) {
    AdvanceLayer(li, dt);
    LayerState& l = _layers[size_t(li)];
    const LayerDef& def = _controller->layers[size_t(li)];
    const size_t base = size_t(li) * n;

    // The layer begins with the pose of the layers below, so bones its state does not drive let
    // that pose through.
    std::copy(_poseRot.begin(), _poseRot.end(), _toRot.begin());
    std::copy(_posePos.begin(), _posePos.end(), _toPos.begin());
    SampleState(l.state, li, l.time, _toRot.data(), _toPos.data());
    if (l.from != kNoSource) {
      if (l.from == kSnapshot) {
        std::copy_n(_snapRot.begin() + long(base), n, _fromRot.begin());
        std::copy_n(_snapPos.begin() + long(base), n, _fromPos.begin());
      } else {
        // The source gets the same base as the target. A bone driven by only one of the two states
        // therefore fades between its track and the pose below.
        std::copy(_poseRot.begin(), _poseRot.end(), _fromRot.begin());
        std::copy(_posePos.begin(), _posePos.end(), _fromPos.begin());
        SampleState(l.from, li, l.fromTime, _fromRot.data(), _fromPos.data());
      }
      const float t =
          l.blendDuration > 0.0f ? std::clamp(l.blendElapsed / l.blendDuration, 0.0f, 1.0f) : 1.0f;
      for (size_t b = 0; b < n; ++b) {
        if (!def.mask[b]) continue;
        _toRot[b] = Blend(_fromRot[b], _toRot[b], t);
        _toPos[b] = _fromPos[b] + (_toPos[b] - _fromPos[b]) * t;
      }
    }
    // Stored before the layer weight is applied, since an interrupted crossfade needs the layer's
    // own pose and the weight is applied again when the snapshot is shown.
    std::copy(_toRot.begin(), _toRot.end(), _layerRot.begin() + long(base));
    std::copy(_toPos.begin(), _toPos.end(), _layerPos.begin() + long(base));
    l.posed = true;

    const float w = l.weight;
    // A layer of weight 0 has still advanced, changed state and queued its events; it just adds
    // nothing to the pose.
    if (w <= 0.0f) continue;
    for (size_t b = 0; b < n; ++b) {
      if (!def.mask[b]) continue;
      // Later layers override earlier ones by their weight: at 1 the layer replaces the pose of
      // its masked bones, at 0.5 it meets it halfway.
      _poseRot[b] = Blend(_poseRot[b], _toRot[b], w);
      _posePos[b] = _posePos[b] + (_toPos[b] - _posePos[b]) * w;
    }
  }

  for (size_t b = 0; b < n; ++b) {
    GameObject* bone = _bones[b].get();
    if (!bone) continue;
    bone->transform().SetLocalRotation(_poseRot[b]);
    if (_positionAnimated[b]) bone->transform().SetLocalPosition(_posePos[b]);
  }

  // Events of all layers in the order they were crossed (insertion sort: few, and no allocation).
  for (size_t i = 1; i < _events.size(); ++i) {
    PendingEvent e = _events[i];
    size_t j = i;
    // The strict comparison keeps events with equal offsets in the order they were queued, lower
    // layers first.
    for (; j > 0 && _events[j - 1].offset > e.offset; --j) _events[j] = _events[j - 1];
    _events[j] = e;
  }
}

void Animator::DeliverEvents() {
  if (_events.empty()) return;
  // Handlers may change the Animator (even its controller): keep the names alive and re-read the
  // queue's size, which SetController empties.
  std::shared_ptr<const AnimatorController> keep = _controller;
  for (size_t i = 0; i < _events.size(); ++i) {
    const std::string& name = *_events[i].name;
    GameObject& object = gameObject();
    // The component count is read again on each step because a handler may add or remove
    // components. Receivers on the object are called first, then the AnimationEvent listeners.
    for (int c = 0; c < object.componentCount(); ++c) {
      if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(object.GetComponentAt(c)))
        Engine::Get().Guarded([&] { receiver->OnAnimationEvent(name); });
    }
    Engine::Get().Guarded([&] { AnimationEvent.Invoke(name); });
  }
  _events.clear();
}

}  // namespace engine::animation
