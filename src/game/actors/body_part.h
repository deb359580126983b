#pragma once
// BodyPart: one rigid piece of a character model, on a bone or a child of one: a capsule (along
// its object's y), a sphere or a box, in the colour its kit gives its role. When created it
// draws itself with a MeshRenderer whose mesh and material are shared by every part of the same
// shape and colour, so that a team of characters draws in few batches. Limbs are capsules from
// joint to joint: their rounded ends overlap at the joints, so no gap opens however a clip bends
// them.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace game {

class BodyPart : public engine::Component {
 public:
  std::string shape = "capsule";  // "capsule", "sphere" or "box"
  float radius = 0.05f;           // capsule and sphere
  float length = 0.3f;            // capsule, end to end
  glm::vec3 size{0.1f};           // box
  std::string role = "skin";      // the kit colour it wears
  bool castShadows = true;

  void OnCreate() override;
};

}  // namespace game
