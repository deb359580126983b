// Physics benchmark: one step of a match-sized scene (ground, a ball, 12 capsule characters,
// 4 triggers) through the engine's physics world and, for comparison, the same bodies in a bare
// Bullet world stepped directly; 1,000 ray casts; 1,000 sphere overlaps. It also counts heap
// allocations per steady step (operator new, and Bullet's own allocator) and prints a summary
// with the wrapper's step time over the bare step time.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/di/injection.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/alloc_counter.h"

// ---- allocation counting -------------------------------------------------------------------
// operator new is counted by support/alloc_counter.h; Bullet's own allocator by the hooks below.
static std::atomic<long> g_bulletAllocs{0};

namespace {

// posix_memalign takes only power-of-two alignments of at least a pointer's size, so smaller
// requests are raised to it: 4 becomes 8 where pointers have 8 bytes. A zero size asks for one
// byte, so a null result means failure alone. It goes straight to the system, not through
// CountingAlloc, so a request is counted once.
void* CountingAlignedAlloc(size_t size, int alignment) {
  ++g_bulletAllocs;
  void* p = nullptr;
  if (posix_memalign(&p, size_t(std::max(alignment, int(sizeof(void*)))), size ? size : 1) != 0)
    return nullptr;
  return p;
}
// Memory from posix_memalign may go back through plain free, so no header or offset has to be
// kept. Frees are not counted.
void CountingAlignedFree(void* p) {
  std::free(p);
}
void* CountingAlloc(size_t size) {
  ++g_bulletAllocs;
  return std::malloc(size ? size : 1);
}
void CountingFree(void* p) {
  std::free(p);
}

// The constructor of the global below runs before main, so the hooks are in place before a scene
// allocates through Bullet. Swapping them later would hand blocks from one allocator to the
// other's free function.
struct InstallBulletCounters {
  InstallBulletCounters() {
    btAlignedAllocSetCustomAligned(&CountingAlignedAlloc, &CountingAlignedFree);
    btAlignedAllocSetCustom(&CountingAlloc, &CountingFree);
  }
} g_installBulletCounters;

// Both scenes use these two values; the ratio means something only while the two worlds hold the
// same bodies and take the same step.
constexpr int kCharacters = 12;
constexpr float kStep = 0.02f;

// A grid of 4 columns 3 apart and 3 rows 4 apart, centred on the origin: i = 5 is column 1, row 1,
// so (-1.5, 0, 0). The point is at the feet; the capsule's centre lies 0.9 higher.
glm::vec3 CharacterStart(int i) {
  return {float(i % 4) * 3.0f - 4.5f, 0.0f, float(i / 4) * 4.0f - 4.0f};
}
// Characters run in circles, as locomotion keeps setting their velocity.
glm::vec3 CharacterVelocity(int i, int step) {
  // The angle grows 0.03 rad per 0.02 s step, or 1.5 rad/s, which at speed 4 makes a circle of
  // radius about 2.7. Adding i puts the characters out of phase. The result depends on i and step
  // alone, so both worlds get identical input.
  float a = float(step) * 0.03f + float(i);
  return {std::cos(a) * 4.0f, 0.0f, std::sin(a) * 4.0f};
}

// ---- the scene through the engine -----------------------------------------------------------
class Counter : public engine::Component {
 public:
  // Must be set before the first step, since the callbacks write through it unchecked. All
  // counters of a scene share one total.
  long* events = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*events; }
  void OnTriggerStay(engine::Collider&) override { ++*events; }
  void OnTriggerExit(engine::Collider&) override { ++*events; }
  void OnContactBegin(const engine::Contact&) override { ++*events; }
};

// The counters hold the address of events, so a scene has to stay where it was built and must not
// be copied or moved.
struct EngineScene {
  engine::Engine engine;
  engine::PhysicsWorld* world = nullptr;
  std::vector<engine::Rigidbody*> characters;
  engine::Rigidbody* ball = nullptr;
  long events = 0;
  int step = 0;

  EngineScene() {
    engine::di::InstallInjection(engine);
    using engine::GameObject;
    auto* ground = GameObject::Create("Ground");
    // The queries below rely on these layers: 8 for the ground, 9 for characters, 18 for the ball.
    ground->SetLayer(8);
    // Half the box's height below zero, so the top face lies at y = 0, where the characters' feet
    // and the ball's underside start.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 100});
    for (int i = 0; i < 4; ++i) {
      auto* t = GameObject::Create("Trigger");
      t->transform().SetPosition({float(i) * 5.0f - 7.5f, 1.0f, 0.0f});
      auto* box = t->AddComponent<engine::BoxCollider>();
      box->SetSize({3, 2, 3});
      box->SetIsTrigger(true);
      t->AddComponent<Counter>()->events = &events;
    }
    auto* b = GameObject::Create("Ball");
    b->SetLayer(18);
    b->transform().SetPosition({0, 0.11f, 6});
    ball = b->AddComponent<engine::Rigidbody>();
    ball->SetMass(0.45f);
    b->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
    for (int i = 0; i < kCharacters; ++i) {
      auto* c = GameObject::Create("Character");
      c->SetLayer(9);
      c->transform().SetPosition(CharacterStart(i));
      auto* rb = c->AddComponent<engine::Rigidbody>();
      rb->SetMass(70);
      rb->SetFreezeRotation(true);
      auto* capsule = c->AddComponent<engine::CapsuleCollider>();
      // Half the height of 1.8, so the capsule's lower end touches y = 0.
      capsule->SetCenter({0, 0.9f, 0});
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.8f);
      c->AddComponent<Counter>()->events = &events;
      characters.push_back(rb);
    }
    world = &engine::PhysicsWorld::Get();
    // These steps advance the step counter too, so measuring starts at step 100, which is one that
    // kicks the ball.
    for (int i = 0; i < 100; ++i) Step();  // settle, grow the buffers
  }
  void Step() {
    for (int i = 0; i < kCharacters; ++i) characters[size_t(i)]->SetVelocity(CharacterVelocity(i, step));
    // A kick every 2 simulated seconds keeps the ball moving. On 0.45 kg the upward impulse of 1
    // adds about 2.2 m/s, a hop of roughly 0.25 m.
    if (step % 100 == 0) ball->AddForce({0.5f, 1.0f, 0.3f}, engine::ForceMode::Impulse);
    world->Step(kStep);
    ++step;
  }
};

// ---- the same bodies in a bare Bullet world ---------------------------------------------------
struct BareScene {
  // The world keeps pointers to the four members above it, so they must be declared first and are
  // destroyed after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bodies point to shapes without owning them. Declared before objects, the shapes are destroyed
  // after the bodies that use them.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> characters;
  btRigidBody* ball = nullptr;
  int step = 0;

  // Creates a body, adds it to the world and leaves it owned by objects; the returned pointer is
  // only borrowed. Bullet takes mass 0 as static, and the inertia then stays zero.
  btRigidBody* Body(btCollisionShape* shape, float mass, btVector3 at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody* raw = body.get();
    raw->setSleepingThresholds(0.1f, 0.1f);
    world.addRigidBody(raw);
    objects.push_back(std::move(body));
    return raw;
  }
  BareScene() {
    // With this off, Bullet refreshes the bounding boxes of active objects only, so the static
    // ground's box is not recomputed each step.
    world.setForceUpdateAllAabbs(false);
    // Bullet boxes take half extents: 30, 0.5, 50 is the engine scene's 60 by 1 by 100. The
    // triggers below are halved likewise.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 50)));
    Body(shapes.back().get(), 0, btVector3(0, -0.5f, 0));
    for (int i = 0; i < 4; ++i) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(1.5f, 1, 1.5f)));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shapes.back().get());
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(float(i) * 5.0f - 7.5f, 1, 0)));
      // Overlaps with these boxes are still detected, but nothing is pushed out of them.
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    }
    shapes.push_back(std::make_unique<btSphereShape>(0.11f));
    ball = Body(shapes.back().get(), 0.45f, btVector3(0, 0.11f, 6));
    // Bullet's capsule height leaves out the round ends: 1.2 plus two radii of 0.3 gives the
    // engine scene's 1.8.
    for (int i = 0; i < kCharacters; ++i) {
      // As the engine builds it: one collider, so the body sits on the capsule's centre.
      shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.2f));
      glm::vec3 p = CharacterStart(i);
      btRigidBody* rb = Body(shapes.back().get(), 70, btVector3(p.x, p.y + 0.9f, p.z));
      // No torque can turn the capsule, the counterpart of the frozen rotation in the engine
      // scene.
      rb->setAngularFactor(btVector3(0, 0, 0));
      characters.push_back(rb);
    }
    for (int i = 0; i < 100; ++i) Step();
  }
  // The objects are destroyed before the world, which holds bare pointers to them, so they have to
  // be taken out first.
  ~BareScene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  // Must keep the same inputs in the same order as EngineScene::Step, or the two timings no longer
  // compare.
  void Step() {
    for (int i = 0; i < kCharacters; ++i) {
      glm::vec3 v = CharacterVelocity(i, step);
      characters[size_t(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      // Setting a velocity does not wake a sleeping body, and Bullet does not move sleeping ones.
      characters[size_t(i)]->activate(true);
    }
    if (step % 100 == 0) {
      ball->applyCentralImpulse(btVector3(0.5f, 1.0f, 0.3f));
      ball->activate(true);
    }
    // With zero substeps allowed, Bullet advances by exactly the time passed in, in one step, with
    // no leftover time carried over.
    world.stepSimulation(kStep, 0, kStep);
    ++step;
  }
};

void BM_EngineStep(benchmark::State& state) {
  EngineScene scene;
  // Read after the scene has been built and warmed up, so setup allocations stay out of the
  // per-step figures.
  long long news = bench::AllocationCount();
  long bullet = g_bulletAllocs;
  for (auto _ : state) scene.Step();
  state.counters["news/step"] = double(bench::AllocationCount() - news) / double(state.iterations());
  state.counters["bulletAllocs/step"] = double(g_bulletAllocs - bullet) / double(state.iterations());
  // Both totals include the warm-up steps, so the division is consistent.
  state.counters["callbacks/step"] = double(scene.events) / double(scene.step);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
  BareScene scene;
  long long news = bench::AllocationCount();
  long bullet = g_bulletAllocs;
  for (auto _ : state) scene.Step();
  state.counters["news/step"] = double(bench::AllocationCount() - news) / double(state.iterations());
  state.counters["bulletAllocs/step"] = double(g_bulletAllocs - bullet) / double(state.iterations());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

void BM_Raycasts1000(benchmark::State& state) {
  EngineScene scene;
  // Start points are computed before the timed loop, on a grid of 40 by 25: i = 41 gives x = -9.5,
  // z = -4.6.
  std::array<glm::vec3, 1000> origins;
  for (int i = 0; i < 1000; ++i)
    origins[size_t(i)] = {float(i % 40) * 0.5f - 10.0f, 0.5f, float(i / 40) * 0.4f - 5.0f};
  long hits = 0;
  long long news = bench::AllocationCount();
  // The world is not stepped here, so each iteration casts the same 1,000 rays and the hit count
  // per iteration stays comparable. The mask admits characters and the ball, not the ground.
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      float a = float(i) * 0.37f;
      auto hit = engine::Physics::Raycast(origins[size_t(i)], {std::cos(a), 0, std::sin(a)}, 2.0f,
                                          (1u << 9) | (1u << 18));
      hits += hit.has_value();
    }
  }
  state.counters["hits/1000"] = double(hits) / double(state.iterations());
  state.counters["news/1000"] = double(bench::AllocationCount() - news) / double(state.iterations());
}
BENCHMARK(BM_Raycasts1000)->Unit(benchmark::kMicrosecond);

void BM_SphereOverlaps1000(benchmark::State& state) {
  EngineScene scene;
  // One buffer is reused for every query, so the results need no allocation of their own; a query
  // can store at most 16 colliders.
  std::array<engine::Collider*, 16> buffer{};
  long found = 0;
  long long news = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      glm::vec3 c{float(i % 40) * 0.5f - 10.0f, 0.5f, float(i / 40) * 0.4f - 5.0f};
      // The mask leaves out the ground's layer only. The centres are the same grid as the ray
      // origins.
      found += engine::Physics::OverlapSphereNonAlloc(c, 0.4f, buffer, ~(1u << 8));
    }
  }
  state.counters["found/1000"] = double(found) / double(state.iterations());
  state.counters["news/1000"] = double(bench::AllocationCount() - news) / double(state.iterations());
}
BENCHMARK(BM_SphereOverlaps1000)->Unit(benchmark::kMicrosecond);

// Interleaved timing of both worlds for the ratio (same machine state for both).
void PrintSummary() {
  // Both scenes are built and warmed up before the clock and the allocation counts start.
  EngineScene ours;
  BareScene bare;
  using Clock = std::chrono::steady_clock;
  double oursTotal = 0, bareTotal = 0;
  const int rounds = 20, steps = 250;
  long long news = bench::AllocationCount();
  long bullet = g_bulletAllocs;
  // Blocks of 250 steps alternate, so a slow spell of the machine falls on both worlds. Both step
  // counters advance together, so each block holds the same kicks for either world.
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) ours.Step();
    auto t1 = Clock::now();
    for (int i = 0; i < steps; ++i) bare.Step();
    auto t2 = Clock::now();
    oursTotal += std::chrono::duration<double, std::micro>(t1 - t0).count();
    bareTotal += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = double(rounds * steps);
  std::printf("\nsummary over %d interleaved steps of each world:\n", rounds * steps);
  std::printf("  engine physics step: %.2f us\n", oursTotal / n);
  std::printf("  bare Bullet step:    %.2f us\n", bareTotal / n);
  // A ratio of 1.25, for example, prints as an overhead of +25.0%.
  std::printf("  ratio engine/bare:   %.3f (wrapper overhead %+.1f%%)\n", oursTotal / bareTotal,
              (oursTotal / bareTotal - 1.0) * 100.0);
  std::printf("  heap allocations in those steps (both worlds): operator new %lld, Bullet %ld\n",
              bench::AllocationCount() - news, g_bulletAllocs - bullet);
  // The divisor is 5,100 steps, the 100 of warm-up included, because events counts from the
  // scene's first step.
  std::printf("  trigger/contact callbacks per engine step: %.2f\n", double(ours.events) / double(ours.step));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Builds its own two scenes, so it does not depend on which benchmarks the command line
  // selected.
  PrintSummary();
  return 0;
}
