#pragma once
// AnimatorController: the asset an Animator plays — parameters, layers, states, transitions and
// the clips the states use. Immutable once loaded; Animators share one copy per file.
//
// File format (JSON, conventionally assets/Animation/<Name>.controller.json):
//   {
//     "parameters": [
//       {"name": "Run", "type": "bool", "default": false},        // type: bool | float | int | trigger
//       {"name": "Velocity Z", "type": "float", "default": 0},
//       {"name": "IdleType", "type": "int", "default": 0},
//       {"name": "Strike", "type": "trigger"}
//     ],
//     "clips": [                       // optional: clips defined here or in their own files
//       {"name": "Wave", "length": 1.0, "loop": true, "interpolation": "slerp" | "linear",
//        "tracks": [
//          {"bone": "RightUpperArm", "rotations": [[0, 0, 0, 40], [0.5, 0, 0, 120], [1, 0, 0, 40]]},
//                                      // [time, x, y, z] Euler degrees or [time, x, y, z, w]
//          {"bone": "Hips", "positions": [[0, 0, 1, 0], [0.5, 0, 0.9, 0]]},   // [time, x, y, z]
//          {"bone": "Hips", "height": [[0, 1.0], [0.5, 0.95]]}                 // [time, y]
//        ],
//        "events": [{"time": 0.45, "name": "Strike"}]},
//       {"file": "Animation/Clips/Wave.clip.json"}   // a clip file holds one clip object as above
//     ],
//     "layers": [
//       {"name": "Base Layer", "weight": 1, "default": "Idle",
//        "mask": ["Spine", "Chest"],   // optional: the only bones this layer drives (default: all)
//        "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "loop": true}],
//                                      // clip: a clip of this file, else one of the clip library
//                                      // (clip_library.h); no clip: the state drives nothing. loop defaults
//                                      // to the clip's own flag, speed to 1.
//        "transitions": [
//          {"from": "Idle" | "any", "to": "Run", "duration": 0.15, "exitTime": 0.9, "offset": 0,
//           "toSelf": false,           // "any" transitions only: may re-enter the current state
//           "conditions": [{"parameter": "Run", "mode": "true"},
//                          {"parameter": "Velocity Z", "mode": "greater", "value": 10}]}
//        ]}
//     ]
//   }
// Condition modes: "true", "false" (bools), "greater", "less" (floats and ints), "equals",
// "notEquals" (ints), "set" (triggers: the transition consumes the trigger when it fires).
// exitTime (normalised state time, optional) adds a condition: a looping state meets it when its
// time passes exitTime in any pass (exitTime < 1) or once (exitTime >= 1); a state that does not
// loop meets it from exitTime on. duration is the crossfade in seconds; offset the normalised time
// at which the next state starts. Transitions from "any" state are checked before the current
// state's own, each list in file order; at most one transition fires per layer per frame.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace engine::animation {

class AnimationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };
// "bool", "float", "int" or "trigger", as controller files and error messages spell the type.
const char* ParameterTypeName(ParameterType type);
enum class ConditionMode : uint8_t { True, False, Greater, Less, Equals, NotEquals, Set };

struct ParameterDef {
  std::string name;
  uint32_t hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct Condition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0.0f;
};

struct TransitionDef {
  int from = -1;  // state index in its layer; -1: any state
  int to = 0;
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;
  float duration = 0.0f;  // seconds
  float offset = 0.0f;    // normalised start time of the destination
  bool canTransitionToSelf = false;
};

struct StateDef {
  std::string name;
  uint32_t hash = 0;
  uint32_t fullPathHash = 0;  // hash of "<layer>.<state>"
  int clip = -1;              // index into AnimatorController::clips, -1: none
  float speed = 1.0f;
  bool loop = false;
};

struct LayerDef {
  std::string name;
  float weight = 1.0f;
  std::vector<uint8_t> mask;  // per controller bone: 1 when the layer drives it
  std::vector<StateDef> states;
  int defaultState = 0;
  std::vector<TransitionDef> anyTransitions;
  std::vector<TransitionDef> transitions;  // from a state
};

// A clip as the controller uses it: each track's bone as an index into the controller's bones.
struct ClipBinding {
  std::shared_ptr<const AnimationClip> clip;
  std::vector<int> trackBones;
};

class AnimatorController {
 public:
  std::string source;  // the file it was read from (for messages)
  std::vector<ParameterDef> parameters;
  std::vector<ClipBinding> clips;
  std::vector<std::string> bones;  // every bone a clip or a mask names
  std::vector<LayerDef> layers;

  int FindParameter(uint32_t hash) const;
  int FindLayer(std::string_view name) const;
  // A state of a layer by name, by "<layer>.<state>" path, or by the name of its clip; -1 if none.
  int FindState(int layer, std::string_view name) const;

  // Reads a controller file. Throws AnimationError naming the file and what is wrong.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // Reads controller text; sourceName appears in error messages. Clip files are resolved with the
  // engine's assets folder.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                         const std::string& sourceName);
};

// Reads one clip file ({"name": ..., "length": ..., "tracks": [...], "events": [...]}).
std::shared_ptr<const AnimationClip> LoadClipFile(const std::string& path);

}  // namespace engine::animation
