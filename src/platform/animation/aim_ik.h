#pragma once
// AimIK: turns a character's upper body towards a point, on top of the animated pose.
//
// Put it on the model object (next to the Animator). Each frame, after the Animators, it takes the
// aiming direction — `axis` in the frame of the last body bone (the chest; +z, the way the
// character faces) — and the direction from that bone to the target, and turns the body bones
// (spine, chest) by positionWeight of the rotation between them, shared out by boneWeights; then
// it turns the head bone (the neck) by positionWeight towards the target from where the body left
// it. At weight 1 the chest faces the target; at 0.5 it turns half the angle; at 0 nothing moves.
//
// The target is an object (`target`) or, without one, the world point `targetPosition`. Bones are
// found by name among the model's descendants on first use. On a model that no Animator poses, the
// solver puts back what it turned the frame before, so the turn does not pile up.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::animation {

class AimIK : public Component {
 public:
  // Editor fields.
  float positionWeight = 1.0f;                          // "positionWeight", 0..1
  glm::vec3 targetPosition{0.0f};                       // "targetPosition" (world)
  glm::vec3 axis{0.0f, 0.0f, 1.0f};                     // "axis"
  std::vector<std::string> bones = {"Spine", "Chest"};  // "bones": body chain, root first
  std::vector<float> boneWeights = {0.35f, 0.65f};      // "boneWeights": shares of the body turn
  std::string headBone = "Neck";                        // "head": empty for none

  void SetTarget(Transform* target);
  Transform* target() const;
  // The world point aimed at now.
  glm::vec3 AimPoint() const;

  // Applies the turn to the current pose (the animation system calls it every frame).
  void Solve();
  // Finds the bones again by name.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;

  int systemIndex = -1;  // slot in the animation system's list

 private:
  struct Joint {
    Handle<GameObject> bone;
    float share = 0.0f;
    glm::quat before{1, 0, 0, 0};   // local rotation before the last turn
    glm::quat written{1, 0, 0, 0};  // local rotation the last turn left
    bool turned = false;
  };
  void Bind();
  void UndoUnposedTurn();
  void Turn(Joint& joint, const glm::quat& worldRotation);

  Handle<GameObject> _target;
  std::vector<Joint> _joints;  // body bones, then the head bone (if any)
  bool _bound = false;
  bool _hasHead = false;
};

}  // namespace engine::animation
