// Level benchmark: steady frames of the first level's run-up, headless at 60 frames a second, with
// every character running (engine, game states, animation, physics, queries), against the lower
// bound of the same work in a bare Bullet world: the level's colliders rebuilt there with the
// project's layer matrix, its kinematic bodies moved to the poses the level gives them each frame,
// its dynamic bodies driven at the level's velocities, 0.02 s steps as the level's time holds
// them (50 steps in 60 frames), and each character's avoidance queries (one overlap of the fan's
// reach and, where something is near, the fan's rays). The two halves run interleaved, frame by
// frame, so that both see the same machine. The summary prints both per frame and per simulated
// second and their ratio, and the heap allocations of a steady frame.
//
// A second figure is the whole headless frame the executable runs: the same level through the
// real headless backend (its input system, the interface, the log and its error counter). A third
// is a frame of the end screen: the same level played on without a tap until the defender takes
// the ball and the outro is over.
//
// The figures are CPU time of the benchmark's thread. The thread is kept on the core it starts on:
// moved between cores, a frame finds its caches cold and the runs spread by a tenth or more. Run it
// on a quiet core (taskset -c N); other work on the cores that share its cache still shows.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <time.h>
#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "game/boot/boot.h"
#include "game/flow/combat_controller.h"
#include "platform/app/app_identity.h"
#include "platform/app/backend.h"
#include "platform/app/command_line.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/di/injection.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/services/local_services.h"
#include "support/alloc_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames of play measured per level attempt: the run-up, before the defender reaches the ball.
constexpr int kPlayFrames = 60;

// The thread's CPU time: on a machine shared with other work, wall time mostly measures waiting.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};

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
    engine::di::InstallInjection(*_engine);
    engine::Application::SetDataPath(_engine->assetsRoot().string());
    engine::Application::SetTargetFrameRate(-1);
    engine::RegisterPlatformModules(*_engine);
    engine::InstallLocalServices(*_engine, {}, true);
    game::GameOptions start;
    start.autostart = true;
    start.stage = 1;
    start.level = 1;
    game::Boot(*_engine, start);
    bool playing = false;
    engine::Subscription started;
    for (int i = 0; i < 1200 && !playing; ++i) {
      _engine->Step(kFrame);
      auto* combat = engine::GameObject::FindObjectOfType<game::CombatController>();
      if (combat && !started) started = combat->combatStarts.Subscribe([&playing] { playing = true; });
    }
    if (!playing) std::fprintf(stderr, "bench_level: play did not begin\n");
    _engine->RunFrames(10, kFrame);  // everybody up to speed
  }
  ~Level() {
    _engine.reset();
    std::filesystem::remove_all(_data);
  }
  void Step() { _engine->Step(kFrame); }
  engine::Engine& engine() { return *_engine; }

 private:
  std::filesystem::path _data;
  std::unique_ptr<engine::Engine> _engine;
};

struct Character {
  glm::vec3 position;
  const engine::Rigidbody* body;
};

// The level's colliders in a bare Bullet world with the project's layer matrix: static colliders
// and triggers where they stand (triggers without contact response), kinematic bodies following
// the level's poses, dynamic bodies with their mass, driven at the level's velocities.
class BareLevel {
 public:
  BareLevel() {
    _matrix = engine::PhysicsWorld::Get().projectLayerCollisionMatrix();
    _filter.matrix = &_matrix;
    _filter.world = &engine::PhysicsWorld::Get();
    _world.getPairCache()->setOverlapFilterCallback(&_filter);
    _world.setGravity(btVector3(0, -9.81f, 0));
    for (engine::Collider* c : engine::GameObject::FindObjectsOfType<engine::Collider>()) Add(*c);
  }
  ~BareLevel() {
    for (auto& o : _objects) _world.removeCollisionObject(o.get());
  }

  // One frame of 1/60 s: the level's current kinematic poses and velocities, the steps the time
  // holds, and the characters' avoidance queries.
  void Frame(const std::vector<Character>& characters) {
    for (auto& [object, collider] : _kinematic) object->setWorldTransform(PoseOf(*collider));
    for (auto& [body, source] : _driven) {
      const glm::vec3 v = source->velocity();
      body->setLinearVelocity(btVector3(v.x, v.y, v.z));
      body->activate(true);
    }
    _time += kFrame;
    while (_time >= kStep) {
      _world.stepSimulation(kStep, 0, kStep);
      _time -= kStep;
    }
    _world.updateAabbs();
    for (const Character& c : characters) Avoid(c);
  }
  int bodies() const { return int(_objects.size()); }
  int moved() const { return int(_kinematic.size()); }
  int dynamic() const { return int(_driven.size()); }

 private:
  static constexpr float kStep = 0.02f;
  static constexpr float kReach = 2.0f;
  static constexpr int kAvoidLayers = (1 << 23) | (1 << 24);
  static btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
  static btTransform PoseOf(const engine::Collider& c) {
    const glm::quat r = c.transform().rotation();
    return btTransform(btQuaternion(r.x, r.y, r.z, r.w), Bt(c.transform().TransformPoint(c.center())));
  }

  struct LayerFilter : btOverlapFilterCallback {
    const engine::LayerCollisionMatrix* matrix = nullptr;
    const engine::PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
      auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
      if (!matrix->Collides(oa->getUserIndex(), ob->getUserIndex())) return false;
      // The pairs the level ignores (a character's own parts, say).
      auto* ca = static_cast<const engine::Collider*>(oa->getUserPointer());
      auto* cb = static_cast<const engine::Collider*>(ob->getUserPointer());
      return !(ca && cb && world->GetIgnoreCollision(*ca, *cb));
    }
  };

  // Counts the avoided colliders but the character's own whose boxes touch the fan's reach (what
  // the overlap query walks).
  struct Near : btBroadphaseAabbCallback {
    const engine::Rigidbody* own = nullptr;
    int count = 0;
    bool process(const btBroadphaseProxy* proxy) override {
      if (!(proxy->m_collisionFilterGroup & kAvoidLayers)) return true;
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      auto* c = static_cast<const engine::Collider*>(o->getUserPointer());
      if (c && c->attachedRigidbody() != own) ++count;
      return true;
    }
  };

  // The fan of one character: the overlap of its reach, then 20 rays of the reach when anything
  // besides itself is there (its own capsule is always inside).
  void Avoid(const Character& character) {
    const glm::vec3 at = character.position;
    const btVector3 origin(at.x, 0.5f, at.z);
    const btVector3 reach(kReach, kReach, kReach);
    Near near;
    near.own = character.body;
    _world.getBroadphase()->aabbTest(origin - reach, origin + reach, near);
    if (near.count == 0) return;
    for (int i = 0; i < 20; ++i) {
      const float angle = glm::radians(-90.0f + 9.0f * float(i));
      const btVector3 to = origin + btVector3(std::sin(angle), 0, std::cos(angle)) * kReach;
      _rays.m_collisionObjects.clear();
      _rays.m_hitFractions.clear();
      _rays.m_hitNormalWorld.clear();
      _rays.m_hitPointWorld.clear();
      _rays.m_collisionObject = nullptr;
      _rays.m_closestHitFraction = 1.0f;
      _rays.m_rayFromWorld = origin;
      _rays.m_rayToWorld = to;
      _rays.m_collisionFilterMask = kAvoidLayers;
      _world.rayTest(origin, to, _rays);
    }
  }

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
    const int layer = std::clamp(c.gameObject().layer(), 0, 31);
    engine::Rigidbody* body = c.attachedRigidbody();
    if (!body || body->isKinematic() || c.isTrigger()) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape.get());
      o->setWorldTransform(PoseOf(c));
      o->setUserIndex(layer);
      o->setUserPointer(&c);
      int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
      if (body) {  // a kinematic body, or a trigger that moves with its body
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
        _kinematic.emplace_back(o.get(), &c);
      } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
      }
      o->setCollisionFlags(flags);
      _world.addCollisionObject(o.get(), 1 << layer, -1);
      _objects.push_back(std::move(o));
    } else {
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(body->mass(), inertia);
      btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, shape.get(), inertia);
      info.m_startWorldTransform = PoseOf(c);
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setAngularFactor(btVector3(0, 0, 0));
      rb->setUserIndex(layer);
      rb->setUserPointer(&c);
      _world.addRigidBody(rb.get(), 1 << layer, -1);
      _driven.emplace_back(rb.get(), body);
      _objects.push_back(std::move(rb));
    }
    _shapes.push_back(std::move(shape));
  }

  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
  engine::LayerCollisionMatrix _matrix;
  LayerFilter _filter;
  btCollisionWorld::AllHitsRayResultCallback _rays{btVector3(0, 0, 0), btVector3(0, 0, 1)};
  float _time = 0.0f;
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btCollisionObject>> _objects;
  std::vector<std::pair<btCollisionObject*, engine::Collider*>> _kinematic;
  std::vector<std::pair<btRigidBody*, engine::Rigidbody*>> _driven;
};

// Where the characters stand this frame.
void CharacterPositions(std::vector<Character>& out) {
  out.clear();
  game::PlayersManager* players = game::PlayersManager::Instance();
  if (!players) return;
  for (const auto* side : {&players->mainPlayer, &players->enemies})
    for (game::IPlayerControl* c : *side)
      if (c) out.push_back({c->transform().position(), c->rigidBody()});
}

struct Figures {
  double frameSeconds = 0, bareSeconds = 0, headlessSeconds = 0, endSeconds = 0, newsPerFrame = 0;
  int bodies = 0, moved = 0, dynamic = 0, characters = 0;
} g_figures;

// Frames of play, a fresh level attempt every kPlayFrames (set up outside the timing), each level
// frame followed by the bare world's frame of the same moment.
void BM_LevelFrame(benchmark::State& state) {
  std::unique_ptr<BareLevel> bare;
  std::unique_ptr<Level> level;
  std::vector<Character> characters;
  characters.reserve(64);
  int played = kPlayFrames;
  long long news = 0, frames = 0;
  double levelSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    if (played == kPlayFrames) {
      state.PauseTiming();
      bare.reset();
      level.reset();
      level = std::make_unique<Level>();
      bare = std::make_unique<BareLevel>();
      played = 0;
      state.ResumeTiming();
    }
    const long long before = bench::AllocationCount();
    auto start = Clock::now();
    level->Step();
    levelSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    news += bench::AllocationCount() - before;
    CharacterPositions(characters);
    start = Clock::now();
    bare->Frame(characters);
    bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++frames;
    ++played;
  }
  g_figures.frameSeconds = levelSeconds / double(frames);
  g_figures.bareSeconds = bareSeconds / double(frames);
  g_figures.newsPerFrame = double(news) / double(frames);
  g_figures.bodies = bare->bodies();
  g_figures.moved = bare->moved();
  g_figures.dynamic = bare->dynamic();
  g_figures.characters = int(characters.size());
  state.counters["news/frame"] = g_figures.newsPerFrame;
  state.counters["bare_us"] = g_figures.bareSeconds * 1e6;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400);

// The whole frame the executable runs headless: the real backend's loop over the same level.
void BM_HeadlessFrame(benchmark::State& state) {
  constexpr int kFrames = 30;
  std::unique_ptr<Level> level;
  int errors = 0;
  const int sink = engine::Debug::AddSink([&errors](engine::LogKind kind, std::string_view) {
    if (kind == engine::LogKind::Error) ++errors;
  });
  engine::AppOptions options;
  options.headless = true;
  options.frames = kFrames;
  const engine::AppIdentity app{"bench_level", "bench_level", "0"};
  int played = kPlayFrames;
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    if (played >= kPlayFrames) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<Level>();
      played = 0;
      state.ResumeTiming();
    }
    const auto start = Clock::now();
    engine::RunHeadless(level->engine(), options, app);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += kFrames;
    played += kFrames;
  }
  engine::Debug::RemoveSink(sink);
  g_figures.headlessSeconds = seconds / double(frames);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->Iterations(80);

// Frames of the end screen of a lost attempt, after the outro.
void BM_EndScreenFrame(benchmark::State& state) {
  constexpr int kFrames = 120;
  std::unique_ptr<Level> level;
  int played = kFrames;
  double seconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    if (played == kFrames) {
      state.PauseTiming();
      level.reset();
      level = std::make_unique<Level>();
      bool over = false;
      engine::Subscription ended;
      if (auto* combat = engine::GameObject::FindObjectOfType<game::CombatController>())
        ended = combat->outroEnds.Subscribe([&over] { over = true; });
      for (int i = 0; i < 3000 && !over; ++i) level->Step();
      if (!over) std::fprintf(stderr, "bench_level: the attempt did not end\n");
      level->engine().RunFrames(30, kFrame);  // the end screen's panel in place
      played = 0;
      state.ResumeTiming();
    }
    const auto start = Clock::now();
    level->Step();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++frames;
    ++played;
  }
  g_figures.endSeconds = seconds / double(frames);
}
BENCHMARK(BM_EndScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(480);

}  // namespace

// Keeps the process on the core it runs on now.
static void StayOnThisCore() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  if (sched_setaffinity(0, sizeof(one), &one) == 0) std::fprintf(stderr, "bench_level: on core %d\n", cpu);
}

int main(int argc, char** argv) {
  StayOnThisCore();
  engine::Debug::EnableStdout(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_figures.frameSeconds > 0 && g_figures.bareSeconds > 0) {
    // 60 frames make one simulated second.
    std::printf(
        "level frame %.1f us (%.2f ms per simulated second); bare Bullet lower bound of the same %d "
        "bodies and %d characters' queries %.1f us (%.2f ms per simulated second); ratio %.2f\n",
        g_figures.frameSeconds * 1e6, g_figures.frameSeconds * 60e3, g_figures.bodies, g_figures.characters,
        g_figures.bareSeconds * 1e6, g_figures.bareSeconds * 60e3,
        g_figures.frameSeconds / g_figures.bareSeconds);
    std::printf(
        "bare world: %d colliders, %d moved to the level's poses, %d dynamic driven at its velocities\n",
        g_figures.bodies, g_figures.moved, g_figures.dynamic);
    std::printf(
        "whole headless frame (real backend) %.1f us; heap allocations per steady frame %.2f (target 0)\n",
        g_figures.headlessSeconds * 1e6, g_figures.newsPerFrame);
    std::printf("end screen frame %.1f us (%.2f of a level frame)\n", g_figures.endSeconds * 1e6,
                g_figures.endSeconds / g_figures.frameSeconds);
  }
  return 0;
}
