#pragma once
// Shared set-up for the animation tests: an engine with a model object whose bones are plain
// children, and helpers to measure bone angles.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

namespace animation_test {

// Rotation angle of q about the x axis, in degrees (for rotations made about x only).
inline float AngleX(const glm::quat& q) {
  return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

class AnimationTest : public testing_support::EngineTest {
 protected:
  // A model with the given bone objects directly under it.
  engine::GameObject* MakeModel(const std::vector<std::string>& bones = {"A", "B"}) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    for (const std::string& b : bones) engine::GameObject::Create(b, &model->transform());
    return model;
  }
  engine::Transform& Bone(engine::GameObject* model, const std::string& name) {
    return *model->transform().Find(name);
  }
  // An Animator on a new model, playing the controller text written to Animation/Test.controller.json.
  engine::animation::Animator* MakeAnimator(const std::string& controllerText,
                                            const std::vector<std::string>& bones = {"A", "B"}) {
    std::string path =
        WriteAsset("Animation/Test" + std::to_string(_files++) + ".controller.json", controllerText);
    model = MakeModel(bones);
    auto* animator = model->AddComponent<engine::animation::Animator>();
    animator->SetController(path);
    return animator;
  }

  engine::GameObject* model = nullptr;

 private:
  int _files = 0;
};

}  // namespace animation_test
