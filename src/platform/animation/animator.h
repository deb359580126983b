#pragma once
// Animator: plays an AnimatorController on the bone objects under its own object.
//
// The controller comes from a file (editor field "controller", an asset path) or is given in code.
// Each frame the animation system (animation_system.h) advances every enabled Animator by the
// scaled frame time (time scale 0 holds it, transitions included), fires transitions whose
// conditions hold, and writes the pose: each bone's local rotation (and, where a clip has a
// position or height track, its local position). Layers blend in order by weight over the bones of
// their mask, the first over the rig's rest pose (the bones' local values when first bound). A
// transition crossfades from the old state to the new over its duration; meanwhile the layer's
// current state is the new one. Bones are found by name among the object's descendants the first
// time the Animator is evaluated; call Rebind() after changing the rig.
//
// Clip events: when a state's playing time (a state fading out included) crosses an event's clip
// time, the event's name goes to every IAnimationEventReceiver component on the Animator's object
// (in component order), then to the AnimationEvent listeners. Events crossed in one long frame
// arrive in time order, across all layers whatever their weight; each fires once per pass of its
// clip, again on the next pass of a looping clip. They are delivered after the frame's poses (and
// aiming) are written.
//
// Parameter setters with an unknown name or the wrong type log one error per name and Animator.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace engine::animation {

class AnimatorController;
struct TransitionDef;

// What a layer plays, as returned by Animator::GetCurrentAnimatorStateInfo. The views point into
// the controller and stay valid while the Animator keeps it.
struct AnimatorStateInfo {
  std::string_view name;  // state name
  std::string_view layerName;
  std::string_view clipName;  // empty for a state without clip
  uint32_t nameHash = 0;      // HashName(name)
  uint32_t fullPathHash = 0;  // HashName("<layer>.<state>")
  // Time in the state over the clip length: 1.5 is halfway through the second pass of a loop. A
  // state that does not loop holds its last frame from 1 on while the value grows.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // clip length in seconds (0 without clip)
  float speed = 1.0f;   // the state's speed
  bool loop = false;
  // True for the state's name or its "<layer>.<state>" path.
  bool IsName(std::string_view nameOrPath) const;
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Editor fields.
  std::string controllerPath;  // "controller": read when the Animator is created
  float speed = 1.0f;          // "speed": multiplies every state's speed
  bool unscaledTime = false;   // "unscaledTime": follow real time instead of scaled time

  // Raised for every clip event, after the receivers on the object.
  Event<const std::string&> AnimationEvent;

  // Loads the controller file (an asset path); throws AnimationError naming the file on failure.
  void SetController(const std::string& assetPath);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return _controller.get(); }
  bool hasController() const { return _controller != nullptr; }

  // Parameters.
  bool HasParameter(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetTrigger(std::string_view name) const;  // still set (not yet consumed)

  // Layers and states.
  int layerCount() const;
  int GetLayerIndex(std::string_view layerName) const;  // -1 if none
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Jumps to a state (by name, "<layer>.<state>" path, or clip name) at a normalised time, with no
  // crossfade; layer -1 searches the layers in order. The pose follows in the next evaluation.
  // Returns false (and logs an error) if there is no such state.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  // Like Play, with a crossfade of durationSeconds from what the layer shows now.
  bool CrossFade(std::string_view stateName, float durationSeconds, int layer = -1,
                 float normalizedTime = 0.0f);

  // Looks the bones up again (after adding or renaming bone objects).
  void Rebind();

  // Used by the animation system: advance by dt seconds, fire transitions, write the pose and
  // queue the clip events crossed; then deliver the queued events.
  void Evaluate(float dt);
  void DeliverEvents();
  // The frame time this Animator follows (scaled or unscaled).
  float FrameDeltaTime() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  int systemIndex = -1;  // slot in the animation system's list

 private:
  struct LayerState;
  struct PendingEvent {
    float offset;  // seconds into the frame
    const std::string* name;
  };

  int ParameterFor(std::string_view name, int type, const char* operation) const;
  void ReportOnce(uint32_t hash, const std::string& message) const;
  void ResetRuntime();
  void Bind();
  void AdvanceLayer(int layer, float dt);
  bool CheckTransitions(int layer, double previousNormalized, double normalized);
  bool ConditionsHold(const TransitionDef& t, double previousNormalized, double normalized, bool loop) const;
  void StartTransition(int layer, int state, float duration, float normalizedTime);
  void SampleState(int state, int layerIndex, double time, glm::quat* rotations, glm::vec3* positions) const;

  std::shared_ptr<const AnimatorController> _controller;
  struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  std::vector<ParamValue> _params;
  std::vector<LayerState> _layers;

  // Bones, in the controller's bone order.
  bool _bound = false;
  std::vector<Handle<GameObject>> _bones;
  std::vector<glm::quat> _restRotations;
  std::vector<glm::vec3> _restPositions;
  // Pose buffers: the running result, the two sides of a crossfade, and each layer's last pose.
  std::vector<glm::quat> _poseRot, _fromRot, _toRot, _layerRot;
  std::vector<glm::vec3> _posePos, _fromPos, _toPos, _layerPos;
  std::vector<glm::quat> _snapRot;  // per layer: the frozen pose a crossfade starts from
  std::vector<glm::vec3> _snapPos;
  std::vector<uint8_t> _positionAnimated;  // per bone: some clip moves its position
  std::vector<PendingEvent> _events;
  mutable std::vector<uint32_t> _reported;
};

}  // namespace engine::animation
