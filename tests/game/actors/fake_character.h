#pragma once
// FakeCharacter: a character body for the actor tests. It stands on its own object with an
// optional rigid body, records the animation parameters it is given, has a "speed" attribute and
// named anchors, and raises its events when the test says.
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "game/actors/i_player_control.h"
#include "platform/animation/aim_ik.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace testing_support {

class FakeCharacter : public engine::Component, public game::IPlayerControl {
 public:
  float speed = 6.0f;
  bool hasSpeed = true;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, bool, std::less<>> bools;
  std::map<std::string, int, std::less<>> ints;
  std::map<std::string, int, std::less<>> triggers;
  std::map<std::string, engine::Transform*, std::less<>> anchors;

  game::ICollisionControl* collisionControl() const override { return nullptr; }
  engine::Transform& transform() const override { return Component::transform(); }
  engine::animation::Animator* animator() const override { return nullptr; }
  engine::Rigidbody* rigidBody() const override { return GetComponent<engine::Rigidbody>(); }
  engine::animation::AimIK* aimIK() const override {
    return gameObject().GetComponentInChildren<engine::animation::AimIK>(true);
  }
  game::IActor* actor() const override { return nullptr; }
  glm::vec3 GetViewVector() const override { return transform().forward(); }
  void SetBool(std::string_view name, bool value) override { bools[std::string(name)] = value; }
  void SetFloat(std::string_view name, float value) override { floats[std::string(name)] = value; }
  void SetInteger(std::string_view name, int value) override { ints[std::string(name)] = value; }
  void SetTrigger(std::string_view name) override { ++triggers[std::string(name)]; }
  void IgnoreCollision(engine::Collider&, bool) override {}
  game::IOverheadView* overheadView() const override { return nullptr; }
  engine::Transform* GetServiceLocator(std::string_view name) const override {
    auto it = anchors.find(name);
    return it == anchors.end() ? nullptr : it->second;
  }
  glm::vec3 GetBodyCenter() const override { return transform().position(); }
  float* Attribute(std::string_view name) const override {
    return name == "speed" && hasSpeed ? const_cast<float*>(&speed) : nullptr;
  }

  // A character at position, facing +z, with a rigid body when asked.
  static FakeCharacter* Create(const char* name, glm::vec3 position = {}, bool body = false) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetPosition(position);
    if (body) {
      auto* rigidBody = object->AddComponent<engine::Rigidbody>();
      rigidBody->SetUseGravity(false);
    }
    return object->AddComponent<FakeCharacter>();
  }
};

}  // namespace testing_support
