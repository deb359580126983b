/*
 * Runs one physics scene twice and requires both runs to give the same 64-bit hash. A run builds
 * its own engine, takes 300 fixed steps with pushes at set steps, and folds the body poses after
 * each step, then the callback lines, into the hash. Poses go in as raw bytes, so a difference in
 * one float bit or in the order of callbacks changes the input. No expected hash is stored, so a
 * change in physics behaviour passes as long as it repeats exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "physics_fixture.h"
#include "platform/di/injection.h"

using engine::GameObject;
using engine::Rigidbody;

namespace {

class Tracer : public physics_test::Recorder {};

// Xors in one byte at a time and multiplies, wrapping modulo 2^64. The result depends on byte
// order, and passing the previous h back in chains the calls.
uint64_t Mix(uint64_t h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A busy little scene: balls, boxes, a kinematic sweeper, a trigger, kicks; returns a hash of every
// pose every step and of the callback trace.
uint64_t RunScenario(const std::filesystem::path& assets) {
  engine::Engine::Options options;
  options.assetsRoot = assets;
  engine::Engine engine(options);
  engine::di::InstallInjection(engine);
  std::vector<std::string> trace;
  auto* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  auto* zone = GameObject::Create("Zone");
  zone->transform().SetPosition({0, 0.5f, 3});
  auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
  zoneBox->SetSize({3, 1, 1});
  zoneBox->SetIsTrigger(true);
  zone->AddComponent<Tracer>()->log = &trace;
  std::vector<GameObject*> bodies;
  for (int i = 0; i < 6; ++i) {
    auto* o = GameObject::Create("Ball" + std::to_string(i));
    // Columns at x -1, 0 and 1, in two rows: ball 4 starts at (0, 5, 1).
    o->transform().SetPosition({float(i % 3) - 1.0f, 1.0f + float(i), float(i / 3)});
    o->AddComponent<Rigidbody>()->SetVelocity({0.3f * float(i), 0, 1.0f});
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    o->AddComponent<Tracer>()->log = &trace;
    bodies.push_back(o);
  }
  for (int i = 0; i < 3; ++i) {
    auto* o = GameObject::Create("Crate" + std::to_string(i));
    o->transform().SetPosition({2.0f, 0.5f + 1.1f * float(i), 1.0f});
    o->AddComponent<Rigidbody>()->SetMass(2);
    o->AddComponent<engine::BoxCollider>();
    o->AddComponent<Tracer>()->log = &trace;
    bodies.push_back(o);
  }
  auto* sweeper = GameObject::Create("Sweeper");
  sweeper->transform().SetPosition({-4, 0.5f, 1});
  sweeper->AddComponent<Rigidbody>()->SetIsKinematic(true);
  sweeper->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 1, 4});
  uint64_t h = 1469598103934665603ull;
  for (int step = 0; step < 300; ++step) {
    // Moves 0.04 per step, from x = -4 to 8 over the 300 steps, and so passes through the area
    // where balls and crates start.
    sweeper->transform().Translate({0.04f, 0, 0});
    // The indices rely on the order of creation above: 0 to 5 are balls, 6 to 8 are crates.
    if (step == 60) bodies[0]->GetComponent<Rigidbody>()->AddForce({0, 4, 6}, engine::ForceMode::Impulse);
    if (step == 120) bodies[4]->GetComponent<Rigidbody>()->AddTorque({0, 3, 0}, engine::ForceMode::Impulse);
    engine.Step(0.02f);
    for (GameObject* o : bodies) {
      glm::vec3 p = o->transform().position();
      glm::quat q = o->transform().rotation();
      h = Mix(h, &p, sizeof p);
      h = Mix(h, &q, sizeof q);
    }
  }
  for (const std::string& line : trace) h = Mix(h, line.data(), line.size());
  // Guards against an empty success: two runs in which nothing touched would also hash the same.
  EXPECT_GT(trace.size(), 10u);
  return h;
}

using DeterminismTest = physics_test::PhysicsTest;

TEST_F(DeterminismTest, SameInputsGiveTheSameRunTwice) {
  const uint64_t first = RunScenario(assets());
  const uint64_t second = RunScenario(assets());
  EXPECT_EQ(first, second);
}

}  // namespace
