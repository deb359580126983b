// Level benchmark: one steady frame of the first level, headless at 60 frames a second, with every
// character running (engine, game states, animation, physics), and in the same run one bare Bullet
// step of the same bodies: the level's colliders rebuilt in a plain Bullet world, its rigid bodies
// moving at the velocities the game gave them. The summary prints the frame's cost over the bare
// step's, the frames per second the level could be simulated at, and the heap allocations of a
// steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "game/boot/boot.h"
#include "game/flow/combat_controller.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/services/local_services.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames of play measured per level attempt: the run-up, before the defender reaches the ball.
constexpr int kPlayFrames = 60;

using Clock = std::chrono::steady_clock;

// The first level booted as the executable does, run until play has begun and everybody runs.
class Level {
 public:
  Level() : _data(std::filesystem::temp_directory_path() / "soccer-bench-level") {
    std::filesystem::remove_all(_data);
    std::filesystem::create_directories(_data);
    engine::Application::SetPersistentDataPath(_data.string());
    engine::Engine::Options options;
    options.seed = 3;
    _engine = std::make_unique<engine::Engine>(options);
    engine::Application::SetDataPath(_engine->assetsRoot().string());
    engine::Application::SetTargetFrameRate(-1);
    engine::RegisterPlatformModules(*_engine);
    engine::InstallLocalServices(*_engine, {}, true);
    game::GameOptions start;
    start.autostart = true;
    start.stage = 1;
    start.level = 1;
    game::Boot(*_engine, start);
    bool playing = false, hooked = false;
    for (int i = 0; i < 1200 && !playing; ++i) {
      _engine->Step(kFrame);
      auto* combat = engine::GameObject::FindObjectOfType<game::CombatController>();
      if (combat && !hooked) {
        combat->combatStarts.Subscribe([&playing] { playing = true; });
        hooked = true;
      }
    }
    if (!playing) std::fprintf(stderr, "bench_level: play did not begin\n");
    _engine->RunFrames(10, kFrame);  // everybody up to speed
  }
  ~Level() {
    _engine.reset();
    std::filesystem::remove_all(_data);
  }
  void Step() { _engine->Step(kFrame); }

 private:
  std::filesystem::path _data;
  std::unique_ptr<engine::Engine> _engine;
};

// The level's colliders in a bare Bullet world: static and kinematic ones where they stand (triggers
// without contact response), dynamic bodies with their mass, driven at their current velocity.
class BareLevel {
 public:
  BareLevel() {
    for (engine::Collider* c : engine::GameObject::FindObjectsOfType<engine::Collider>()) Add(*c);
    for (int i = 0; i < 50; ++i) Step();
  }
  ~BareLevel() {
    for (auto& o : _objects) _world.removeCollisionObject(o.get());
  }
  void Step() {
    for (auto& [body, velocity] : _driven) {
      body->setLinearVelocity(btVector3(velocity.x(), body->getLinearVelocity().y(), velocity.z()));
      body->activate(true);
    }
    _world.stepSimulation(0.02f, 0, 0.02f);
  }
  int bodies() const { return int(_objects.size()); }

 private:
  static btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

  void Add(engine::Collider& c) {
    const glm::vec3 scale = c.transform().lossyScale();
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = dynamic_cast<engine::BoxCollider*>(&c)) {
      shape = std::make_unique<btBoxShape>(Bt(box->size() * scale * 0.5f));
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&c)) {
      shape = std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&c)) {
      shape = std::make_unique<btCapsuleShape>(capsule->radius(),
                                               std::max(0.0f, capsule->height() - 2 * capsule->radius()));
    } else {
      return;
    }
    const glm::quat r = c.transform().rotation();
    const btTransform at(btQuaternion(r.x, r.y, r.z, r.w), Bt(c.transform().TransformPoint(c.center())));
    engine::Rigidbody* body = c.attachedRigidbody();
    if (!body || body->isKinematic() || c.isTrigger()) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape.get());
      o->setWorldTransform(at);
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      _world.addCollisionObject(o.get());
      _objects.push_back(std::move(o));
    } else {
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(body->mass(), inertia);
      btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, shape.get(), inertia);
      info.m_startWorldTransform = at;
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setAngularFactor(btVector3(0, 0, 0));
      _world.addRigidBody(rb.get());
      _driven.emplace_back(rb.get(), Bt(body->velocity()));
      _objects.push_back(std::move(rb));
    }
    _shapes.push_back(std::move(shape));
  }

  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btCollisionObject>> _objects;
  std::vector<std::pair<btRigidBody*, btVector3>> _driven;
};

struct Figures {
  double frameSeconds = 0, bareSeconds = 0, newsPerFrame = 0;
  int bodies = 0;
} g_figures;

// Frames of play, a fresh level attempt every kPlayFrames (set up outside the timing).
void BM_LevelFrame(benchmark::State& state) {
  std::unique_ptr<Level> level;
  int played = kPlayFrames;
  long long news = 0, frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (played == kPlayFrames) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<Level>();
      played = 0;
      state.ResumeTiming();
    }
    const long long before = bench::AllocationCount();
    const auto start = Clock::now();
    level->Step();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    news += bench::AllocationCount() - before;
    ++frames;
    ++played;
  }
  g_figures.frameSeconds = seconds / double(frames);
  g_figures.newsPerFrame = double(news) / double(frames);
  state.counters["news/frame"] = g_figures.newsPerFrame;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The same bodies, stepped bare; each frame of the level above makes 60/50 of a physics step on
// average (0.02 s steps at 60 frames a second), so the ratio below compares one frame with one step.
void BM_BareBulletStep(benchmark::State& state) {
  Level level;
  BareLevel bare;
  g_figures.bodies = bare.bodies();
  double seconds = 0;
  long long steps = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bare.Step();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++steps;
  }
  g_figures.bareSeconds = seconds / double(steps);
  state.counters["bodies"] = g_figures.bodies;
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::EnableStdout(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_figures.frameSeconds > 0 && g_figures.bareSeconds > 0) {
    std::printf("level frame %.1f us, bare Bullet step of the same %d bodies %.1f us, ratio %.1f\n",
                g_figures.frameSeconds * 1e6, g_figures.bodies, g_figures.bareSeconds * 1e6,
                g_figures.frameSeconds / g_figures.bareSeconds);
    std::printf("simulated frames per second %.0f, heap allocations per steady frame %.2f (target 0)\n",
                1.0 / g_figures.frameSeconds, g_figures.newsPerFrame);
  }
  return 0;
}
