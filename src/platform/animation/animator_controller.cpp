/*
 * Reads controller and clip files from JSON into tables in which names have become indices, and
 * looks up parameters, layers and states in those tables. Text flows from ReadFile through
 * ParseJson to ParseControllerText, which pulls values out through a Reader that puts the source
 * and the place in front of each complaint. The order of the sections matters: conditions need the
 * parameters, states need the clips, transitions need their layer's states, and the masks need the
 * complete bone table. Bad content ends in an AnimationError, so a half-built controller is not
 * returned.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/animation/clip_library.h"
#include "platform/animation/string_hash.h"
#include "platform/core/engine.h"
#include "platform/core/json_excerpt.h"
#include "platform/core/json_text.h"
#include "platform/core/transform.h"

namespace engine::animation {

using nlohmann::json;

namespace {

// A controller or clip file is far smaller than this.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Returns the whole file as bytes. The status is taken once with an error code, so a path that
// cannot be queried fails the first check instead of throwing a filesystem exception.
std::string ReadFile(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw AnimationError(path + ": cannot open the file: not found");
  // Turns away directories and devices before they are opened; a link to a regular file passes,
  // because status follows links.
  if (!std::filesystem::is_regular_file(status)) throw AnimationError(path + ": not a file");
  // If the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
  // here too.
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes)
    throw AnimationError(path + ": the file is too large");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AnimationError(path + ": cannot open the file");
  std::ostringstream text;
  // An empty file inserts nothing, which sets the fail bit on text and not on in; the result is
  // then an empty string, left to the JSON parser to judge.
  text << in.rdbuf();
  if (in.bad()) throw AnimationError(path + ": cannot read the file");
  return text.str();
}

// Translates JSON exceptions alone; any other exception type passes through to the caller.
json ParseJson(const std::string& text, const std::string& source) {
  try {
    return JsonFromText(text);
  } catch (const json::exception& e) {
    throw AnimationError(source + ": not valid JSON: " + e.what());
  }
}

// Without a current engine the path is used as written, so a relative one is opened from the
// working directory.
std::string ResolveAsset(const std::string& relative) {
  return Engine::HasCurrent() ? Engine::Get().AssetPath(relative) : relative;
}

// Reading helpers: each failure names the place in the file.
class Reader {
 public:
  explicit Reader(std::string source) : _source(std::move(source)) {}

  // where carries its own trailing ": ", or is empty for the root. Because this never returns,
  // functions such as ReadParameterType can end on it without a return value.
  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw AnimationError(_source + ": " + where + problem);
  }
  // The object test comes first because find on a non-object just yields end(), which would be
  // reported as a missing key. The optional readers below lack this test, so callers read a
  // required string or check the type of an entry before using them. The reference points into the
  // parsed document and lives no longer than it.
  const json& Need(const json& object, const char* key, const std::string& where) const {
    if (!object.is_object()) Fail(where, "expected an object");
    auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing '") + key + "'");
    return *it;
  }
  std::string String(const json& object, const char* key, const std::string& where) const {
    const json& v = Need(object, key, where);
    if (!v.is_string()) Fail(where, std::string("'") + key + "' must be a string");
    return v.get<std::string>();
  }
  // The fallback covers an absent key only: a key that is present with null or a string is an
  // error.
  float Number(const json& object, const char* key, float fallback, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return Finite(*it, std::string("'") + key + "'", where);
  }
  // A number that fits a float.
  float Finite(const json& v, const std::string& what, const std::string& where) const {
    if (!v.is_number()) Fail(where, what + " must be a number");
    // The check follows the conversion because a number such as 1e39 is finite as a double but
    // becomes infinity as a float.
    const float f = v.get<float>();
    if (!std::isfinite(f)) Fail(where, what + " is out of range: " + JsonExcerpt(v));
    return f;
  }
  // A whole number that fits an int (a whole-valued 3.0 reads as 3).
  int Whole(const json& v, const std::string& what, const std::string& where) const {
    if (!v.is_number()) Fail(where, what + " must be a number");
    const double d = v.is_number_float() ? v.get<double>() : 0.0;
    // The library stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those as well, so unsigned has to be tested first. Read as int64_t, 18446744073709551615
    // would turn into -1 and pass the range test. For floating values, 3.0 passes, 3.5 fails the
    // floor comparison and 1e10 fails the range.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                      : v.is_number_integer()
                          ? v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX
                          : d >= double(INT_MIN) && d <= double(INT_MAX) && d == std::floor(d);
    if (!fits)
      Fail(where, what + " must be a whole number in the range of an integer, got " + JsonExcerpt(v));
    return v.is_number_float() ? int(d) : int(v.get<int64_t>());
  }
  bool Bool(const json& object, const char* key, bool fallback, const std::string& where) const {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(where, std::string("'") + key + "' must be true or false");
    return it->get<bool>();
  }
  // A missing key gives a shared empty array, so callers can loop over optional lists without a
  // test. It is static because the function returns a reference.
  const json& Array(const json& object, const char* key, const std::string& where) const {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Fail(where, std::string("'") + key + "' must be an array");
    return *it;
  }
  const std::string& source() const { return _source; }

 private:
  std::string _source;
};

// Checks one key row and returns its numbers. When a range of sizes is allowed, the size of the
// result tells the caller which form the row had.
std::vector<float> NumberRow(const Reader& r, const json& row, size_t minSize, size_t maxSize,
                             const std::string& where) {
  if (!row.is_array() || row.size() < minSize || row.size() > maxSize)
    r.Fail(where, "a key must be an array of " + std::to_string(minSize) +
                      (minSize == maxSize ? "" : " to " + std::to_string(maxSize)) + " numbers");
  std::vector<float> out;
  for (const json& v : row) {
    if (!v.is_number()) r.Fail(where, "a key must hold numbers only");
    out.push_back(r.Finite(v, "a key's value", where));
  }
  return out;
}

// Both callers pass an empty fallbackName, so a clip without a name is refused by the check below.
// Messages say just "clip: " until the name is known.
std::shared_ptr<AnimationClip> ReadClip(const Reader& r, const json& j, const std::string& fallbackName) {
  std::string where = "clip: ";
  if (!j.is_object()) r.Fail(where, "expected an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.contains("name") ? r.String(j, "name", where) : fallbackName;
  if (clip->name.empty()) r.Fail(where, "a clip needs a name");
  where = "clip '" + clip->name + "': ";
  clip->length = r.Number(j, "length", 0.0f, where);
  clip->loop = r.Bool(j, "loop", false, where);
  if (j.contains("interpolation")) {
    std::string mode = r.String(j, "interpolation", where);
    if (mode == "slerp")
      clip->interpolation = Interpolation::Slerp;
    else if (mode == "linear")
      clip->interpolation = Interpolation::Linear;
    else
      r.Fail(where, "interpolation '" + mode + "' is not 'slerp' or 'linear'");
  }
  for (const json& t : r.Array(j, "tracks", where)) {
    BoneTrack track;
    track.bone = r.String(t, "bone", where + "track: ");
    std::string trackWhere = where + "track of bone '" + track.bone + "': ";
    // The branches below read a single kind of key, so a track with two kinds would lose one
    // silently; a bone that needs both rotation and position gets two tracks.
    int kinds = int(t.contains("rotations")) + int(t.contains("positions")) + int(t.contains("height"));
    if (kinds != 1) r.Fail(trackWhere, "needs exactly one of 'rotations', 'positions' or 'height'");
    if (t.contains("rotations")) {
      track.kind = TrackKind::Rotation;
      for (const json& row : r.Array(t, "rotations", trackWhere)) {
        auto v = NumberRow(r, row, 4, 5, trackWhere);
        track.times.push_back(v[0]);
        // Four numbers are a time and Euler angles, five a time and a quaternion. The file puts w
        // last while the glm constructor takes it first, hence v[4] in front. Normalising lets the
        // file hold quaternions of other lengths: [0.5, 0, 0, 0, 2] becomes the identity at time
        // 0.5.
        track.rotations.push_back(v.size() == 4 ? Transform::Euler({v[1], v[2], v[3]})
                                                : glm::normalize(glm::quat(v[4], v[1], v[2], v[3])));
      }
    } else if (t.contains("positions")) {
      track.kind = TrackKind::Position;
      for (const json& row : r.Array(t, "positions", trackWhere)) {
        auto v = NumberRow(r, row, 4, 4, trackWhere);
        track.times.push_back(v[0]);
        track.positions.push_back({v[1], v[2], v[3]});
      }
    } else {
      // Height keys share the positions array, and the track kind tells them apart from full
      // positions. The row [0.5, 0.95] is stored as time 0.5 and position (0, 0.95, 0).
      track.kind = TrackKind::Height;
      for (const json& row : r.Array(t, "height", trackWhere)) {
        auto v = NumberRow(r, row, 2, 2, trackWhere);
        track.times.push_back(v[0]);
        track.positions.push_back({0.0f, v[1], 0.0f});
      }
    }
    clip->tracks.push_back(std::move(track));
  }
  for (const json& e : r.Array(j, "events", where)) {
    ClipEvent event;
    event.name = r.String(e, "name", where + "event: ");
    event.time = r.Number(e, "time", 0.0f, where + "event '" + event.name + "': ");
    clip->events.push_back(std::move(event));
  }
  // Finish runs once all tracks and events are in place. Its invalid_argument is rethrown as an
  // AnimationError so that the message gains the source name and callers have one type to catch.
  try {
    clip->Finish();
  } catch (const std::invalid_argument& e) {
    throw AnimationError(r.source() + ": " + e.what());
  }
  return clip;
}

ParameterType ReadParameterType(const Reader& r, const std::string& type, const std::string& where) {
  if (type == "bool") return ParameterType::Bool;
  if (type == "float") return ParameterType::Float;
  if (type == "int") return ParameterType::Int;
  if (type == "trigger") return ParameterType::Trigger;
  r.Fail(where, "type '" + type + "' is not bool, float, int or trigger");
}

// The parameters of c must already be read: the name is resolved to an index here, and the
// parameter's type decides which modes are accepted.
Condition ReadCondition(const Reader& r, const AnimatorController& c, const json& j,
                        const std::string& where) {
  Condition cond;
  std::string name = r.String(j, "parameter", where);
  cond.parameter = c.FindParameter(HashName(name));
  if (cond.parameter < 0) r.Fail(where, "condition names unknown parameter '" + name + "'");
  ParameterType type = c.parameters[size_t(cond.parameter)].type;
  // A trigger may leave out its mode. For the other types a missing mode becomes an empty string,
  // which matches no row of the table and ends in the unknown-mode error.
  std::string mode =
      j.contains("mode") ? r.String(j, "mode", where) : (type == ParameterType::Trigger ? "set" : "");
  // Read for every mode, so a malformed 'value' fails even on a bool condition; "greater" without
  // a value compares against 0.
  cond.threshold = r.Number(j, "value", 0.0f, where);
  struct Allowed {
    const char* name;
    ConditionMode mode;
    bool onBool, onFloat, onInt, onTrigger;
  };
  // One row per mode, with the parameter types it applies to. "equals" on a float finds its row
  // but has onFloat false, so it gets the "does not apply" message rather than "unknown mode".
  static const Allowed kModes[] = {
      {"true", ConditionMode::True, true, false, false, false},
      {"false", ConditionMode::False, true, false, false, false},
      {"greater", ConditionMode::Greater, false, true, true, false},
      {"less", ConditionMode::Less, false, true, true, false},
      {"equals", ConditionMode::Equals, false, false, true, false},
      {"notEquals", ConditionMode::NotEquals, false, false, true, false},
      {"set", ConditionMode::Set, false, false, false, true},
  };
  for (const Allowed& a : kModes) {
    if (mode != a.name) continue;
    bool ok = (type == ParameterType::Bool && a.onBool) || (type == ParameterType::Float && a.onFloat) ||
              (type == ParameterType::Int && a.onInt) || (type == ParameterType::Trigger && a.onTrigger);
    if (!ok)
      r.Fail(where, "mode '" + mode + "' does not apply to " + ParameterTypeName(type) + " parameter '" +
                        name + "'");
    cond.mode = a.mode;
    return cond;
  }
  r.Fail(where, "condition on '" + name + "' has unknown mode '" + mode + "'");
}

}  // namespace

const char* ParameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the four enumerators.
  return "?";
}

// Returns the first match. Parsing refuses a second parameter with the same hash, so two different
// names whose hashes collide are also reported as defined twice.
int AnimatorController::FindParameter(uint32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return int(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return int(i);
  return -1;
}

// Tries the name as given, then without its layer prefix, then as a clip name. In layer "Base
// Layer", "Base Layer.Run" first looks for a state with that full name and then for "Run". An
// index outside the layers gives -1.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || size_t(layer) >= layers.size()) return -1;
  const LayerDef& l = layers[size_t(layer)];
  std::string_view bare = name;
  // The length test requires at least one character after the dot, so "Base Layer." is not cut
  // down to an empty name.
  if (name.size() > l.name.size() + 1 && name.substr(0, l.name.size()) == l.name &&
      name[l.name.size()] == '.')
    bare = name.substr(l.name.size() + 1);
  for (std::string_view candidate : {name, bare}) {
    for (size_t i = 0; i < l.states.size(); ++i)
      if (l.states[i].name == candidate) return int(i);
  }
  // State names have been exhausted by now, so a clip name never hides a state. If several states
  // play the clip, the first in file order wins.
  for (size_t i = 0; i < l.states.size(); ++i) {
    int clip = l.states[i].clip;
    if (clip >= 0 && clips[size_t(clip)].clip->name == bare) return int(i);
  }
  return -1;
}

// Opens path exactly as given; a controller's "file" entries go through ResolveAsset before they
// get here.
std::shared_ptr<const AnimationClip> LoadClipFile(const std::string& path) {
  Reader r(path);
  json j = ParseJson(ReadFile(path), path);
  return ReadClip(r, j, "");
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  return Parse(ReadFile(path), path);
}

static std::shared_ptr<const AnimatorController> ParseControllerText(const std::string& text,
                                                                     const std::string& sourceName) {
  Reader r(sourceName);
  json root = ParseJson(text, sourceName);
  if (!root.is_object()) r.Fail("", "the controller must be a JSON object");
  auto c = std::make_shared<AnimatorController>();
  c->source = sourceName;

  for (const json& p : r.Array(root, "parameters", "")) {
    ParameterDef def;
    def.name = r.String(p, "name", "parameter: ");
    std::string where = "parameter '" + def.name + "': ";
    def.hash = HashName(def.name);
    // Also keeps FindParameter unambiguous, since it compares hashes and not names.
    if (c->FindParameter(def.hash) >= 0) r.Fail(where, "defined twice");
    def.type = ReadParameterType(r, r.String(p, "type", where), where);
    if (auto it = p.find("default"); it != p.end()) {
      if (def.type == ParameterType::Bool || def.type == ParameterType::Trigger) {
        if (!it->is_boolean()) r.Fail(where, "'default' must be true or false");
        def.defaultBool = it->get<bool>();
      } else {
        if (def.type == ParameterType::Int) {
          def.defaultInt = r.Whole(*it, "'default'", where);
          // Numeric defaults are stored in both forms, so an int default of 3 also sets
          // defaultFloat to 3.0.
          def.defaultFloat = float(def.defaultInt);
        } else {
          def.defaultFloat = r.Finite(*it, "'default'", where);
          // Converting an out-of-range value to int is undefined, so it is clamped first: 1e12
          // gives INT_MAX, while 2.7 simply truncates to 2. The clamp works in double because
          // INT_MAX as a float rounds up to 2147483648, which no longer fits an int.
          def.defaultInt = int(std::clamp(double(def.defaultFloat), double(INT_MIN), double(INT_MAX)));
        }
      }
    }
    c->parameters.push_back(std::move(def));
  }

  // Clips of the file, by name; clips of the clip library join when a state names one.
  std::map<std::string, int, std::less<>> clipIndex;
  // The index is the table size before the push, and the name is used before the pointer is moved
  // away. trackBones stays empty until the bone table is built after the layers.
  auto addClip = [&](std::shared_ptr<const AnimationClip> clip) {
    if (clipIndex.count(clip->name)) r.Fail("clip '" + clip->name + "': ", "defined twice");
    clipIndex[clip->name] = int(c->clips.size());
    c->clips.push_back({std::move(clip), {}});
  };
  for (const json& entry : r.Array(root, "clips", "")) {
    if (entry.is_object() && entry.contains("file")) {
      std::string file = r.String(entry, "file", "clip: ");
      std::shared_ptr<const AnimationClip> clip;
      try {
        clip = LoadClipFile(ResolveAsset(file));
      } catch (const AnimationError& e) {
        // The inner message names the clip file; this adds the controller that refers to it.
        throw AnimationError(sourceName + ": clip file '" + file + "': " + e.what());
      }
      addClip(std::move(clip));
    } else {
      addClip(ReadClip(r, entry, ""));
    }
  }

  for (const json& l : r.Array(root, "layers", "")) {
    LayerDef layer;
    layer.name = r.String(l, "name", "layer: ");
    std::string where = "layer '" + layer.name + "': ";
    if (c->FindLayer(layer.name) >= 0) r.Fail(where, "defined twice");
    // The layer is appended at the end of the loop body, so the list is empty just for the first
    // one. That one defaults to full weight and later ones to 0, so an added layer needs an
    // explicit weight to start out visible.
    layer.weight = r.Number(l, "weight", c->layers.empty() ? 1.0f : 0.0f, where);
    for (const json& s : r.Array(l, "states", where)) {
      StateDef state;
      state.name = r.String(s, "name", where + "state: ");
      std::string stateWhere = where + "state '" + state.name + "': ";
      for (const StateDef& other : layer.states)
        if (other.name == state.name) r.Fail(stateWhere, "defined twice");
      state.hash = HashName(state.name);
      state.fullPathHash = HashName(layer.name + "." + state.name);
      state.speed = r.Number(s, "speed", 1.0f, stateWhere);
      if (s.contains("clip")) {
        std::string clipName = r.String(s, "clip", stateWhere);
        auto it = clipIndex.find(clipName);
        // Clips of the file take precedence over library clips of the same name. A library clip
        // enters the table when a state first asks for it, and the lookup is repeated because the
        // iterator still holds end().
        if (it == clipIndex.end()) {
          auto builtin = ClipLibrary::Find(clipName);
          if (!builtin)
            r.Fail(stateWhere, "clip '" + clipName + "' is neither in the file nor in a clip library");
          addClip(std::move(builtin));
          it = clipIndex.find(clipName);
        }
        state.clip = it->second;
        state.loop = c->clips[size_t(state.clip)].clip->loop;
      }
      // Must follow the clip lookup, which has put the clip's own flag into state.loop to serve as
      // the fallback.
      state.loop = r.Bool(s, "loop", state.loop, stateWhere);
      layer.states.push_back(std::move(state));
    }
    // Guarantees that index 0 exists, which the default state below relies on.
    if (layer.states.empty()) r.Fail(where, "has no states");
    // Defined after all states are read, so a transition may name any state of its layer, wherever
    // it stands in the file. States of other layers are not found.
    auto findState = [&](const std::string& name, const std::string& at) {
      for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return int(i);
      r.Fail(at, "unknown state '" + name + "'");
    };
    layer.defaultState = l.contains("default") ? findState(r.String(l, "default", where), where) : 0;
    int index = 0;
    for (const json& t : r.Array(l, "transitions", where)) {
      std::string at = where + "transition " + std::to_string(index++) + ": ";
      TransitionDef tr;
      std::string from = r.String(t, "from", at);
      // "any" is matched before state names, so it cannot refer to a state that happens to be
      // called "any".
      tr.from = from == "any" ? -1 : findState(from, at);
      tr.to = findState(r.String(t, "to", at), at);
      tr.duration = r.Number(t, "duration", 0.0f, at);
      if (tr.duration < 0.0f) r.Fail(at, "'duration' must not be negative");
      tr.offset = r.Number(t, "offset", 0.0f, at);
      tr.canTransitionToSelf = r.Bool(t, "toSelf", false, at);
      // Presence of the key is what counts: an exitTime of 0 is still an exit time and differs
      // from leaving it out.
      if (t.contains("exitTime")) {
        tr.hasExitTime = true;
        tr.exitTime = r.Number(t, "exitTime", 0.0f, at);
        if (tr.exitTime < 0.0f) r.Fail(at, "'exitTime' must not be negative");
      }
      for (const json& cond : r.Array(t, "conditions", at))
        tr.conditions.push_back(ReadCondition(r, *c, cond, at));
      // Without either, nothing would determine when the transition fires.
      if (tr.conditions.empty() && !tr.hasExitTime) r.Fail(at, "needs conditions or an exit time");
      (tr.from < 0 ? layer.anyTransitions : layer.transitions).push_back(std::move(tr));
    }
    // Masks are resolved to bone indices below, once every clip is known.
    layer.mask.clear();
    c->layers.push_back(std::move(layer));
  }
  if (c->layers.empty()) r.Fail("", "the controller has no layers");

  // The bone table: every bone a clip track or a mask names, in first-seen order.
  auto boneIndex = [&](const std::string& name) {
    // Adds the name on a miss, so a mask may introduce a bone that no track moves. Indices already
    // handed out stay valid because entries are only appended.
    for (size_t i = 0; i < c->bones.size(); ++i)
      if (c->bones[i] == name) return int(i);
    c->bones.push_back(name);
    return int(c->bones.size() - 1);
  };
  // Keeps trackBones parallel to the clip's tracks: entry k is the bone index of track k. This
  // waits until the layers are read because their states can still pull in library clips.
  for (ClipBinding& binding : c->clips)
    for (const BoneTrack& track : binding.clip->tracks) binding.trackBones.push_back(boneIndex(track.bone));
  std::vector<std::vector<int>> maskBones(c->layers.size());
  size_t li = 0;
  // Walks the layers of the document a second time. The first pass appended one LayerDef per entry
  // in the same order, so li pairs each entry with its definition.
  for (const json& l : r.Array(root, "layers", "")) {
    std::string where = "layer '" + c->layers[li].name + "': ";
    if (l.contains("mask")) {
      for (const json& b : r.Array(l, "mask", where)) {
        if (!b.is_string()) r.Fail(where, "'mask' must list bone names");
        maskBones[li].push_back(boneIndex(b.get<std::string>()));
      }
      // An empty list must be refused, because an empty maskBones entry means "no mask" below and
      // would drive every bone instead of none.
      if (maskBones[li].empty()) r.Fail(where, "'mask' is empty");
    }
    ++li;
  }
  for (size_t i = 0; i < c->layers.size(); ++i) {
    LayerDef& layer = c->layers[i];
    // Sized in a separate pass because the mask of a later layer can still add bones. With four
    // bones, a mask naming bones 1 and 2 becomes 0, 1, 1, 0, and a layer without a mask becomes 1,
    // 1, 1, 1.
    layer.mask.assign(c->bones.size(), maskBones[i].empty() ? 1 : 0);
    for (int b : maskBones[i]) layer.mask[size_t(b)] = 1;
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& sourceName) {
  // AnimationError is itself a std::exception, so its handler has to come first; otherwise
  // messages that already carry the source would get it twice. The second handler gives other
  // exceptions, such as those from the JSON library, the same type and prefix.
  try {
    return ParseControllerText(text, sourceName);
  } catch (const AnimationError&) {
    throw;
  } catch (const std::exception& e) {
    throw AnimationError(sourceName + ": " + e.what());
  }
}

}  // namespace engine::animation
