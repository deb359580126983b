#pragma once
// PhysicsTest: an engine test that steps exactly one physics step per frame and builds small
// scenes of boxes, balls and triggers. Recorder logs the physics callbacks it receives.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace physics_test {

// How many of the recorded calls are exactly `line`.
inline int Count(const std::vector<std::string>& calls, const std::string& line) {
  return int(std::count(calls.begin(), calls.end(), line));
}

class Recorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<engine::Contact> contacts;
  void OnTriggerEnter(engine::Collider& c) override { Write("enter", c); }
  void OnTriggerStay(engine::Collider& c) override { Write("stay", c); }
  void OnTriggerExit(engine::Collider& c) override { Write("exit", c); }
  void OnContactBegin(const engine::Contact& c) override {
    contacts.push_back(c);
    Write("contact", *c.collider);
  }

 private:
  void Write(const char* what, engine::Collider& other) {
    if (log) log->push_back(name() + " " + what + " " + other.name());
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  // One frame of exactly one physics step.
  void Steps(int n) { Frames(n, kStep); }

  // A static box whose top face is at height top.
  engine::GameObject* Ground(float top = 0.0f, int layer = 0, const char* name = "Ground") {
    auto* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition({0, top - 0.5f, 0});
    o->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    return o;
  }
  engine::GameObject* Ball(glm::vec3 p, float radius = 0.5f, int layer = 0, const char* name = "Ball") {
    auto* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(p);
    o->AddComponent<engine::Rigidbody>();
    o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    return o;
  }
  engine::GameObject* StaticBox(glm::vec3 p, glm::vec3 size, int layer = 0, bool trigger = false,
                                const char* name = "Box") {
    auto* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(p);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }
  Recorder* Record(engine::GameObject* o, std::vector<std::string>& log) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  // Callback lines of the recorders; outlives the engine, whose teardown may still report exits.
  std::vector<std::string> calls;

  static engine::Rigidbody& Body(engine::GameObject* o) { return *o->GetComponent<engine::Rigidbody>(); }
};

}  // namespace physics_test
