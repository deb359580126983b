/*
 * Drives a game frame by frame and keeps the lists that let hooks create, disable and destroy
 * components while those lists are being walked. Components enter a live list and a start queue; a
 * frame runs pending starts before physics and update hooks, and those hooks skip whatever has not
 * started. Removal during a frame only empties a live slot or queues a handle. Step flushes
 * destruction and closes the gaps at its end, when its hook passes are over.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/injector.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

#ifndef PROJECT_ASSETS_DIR
// Fallback for builds that don't define the folder: a relative path, so it depends on the working
// directory.
#define PROJECT_ASSETS_DIR "assets"
#endif

namespace engine {

Engine* Engine::_current = nullptr;

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : _time(std::make_unique<TimeState>()),
      _registry(std::make_unique<ComponentRegistry>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _scenes(std::make_unique<SceneManager>()) {
  _previous = _current;
  // Set before the rest of the body because static accessors such as Random reach their state
  // through the current engine. The assets root must likewise be known before AssetPath can locate
  // layers.json.
  _current = this;
  _assetsRoot = options.assetsRoot.empty() ? DefaultAssetsRoot() : options.assetsRoot;
  Random::InitState(options.seed);
  Layers::LoadProjectTable(AssetPath("layers.json"));
}

Engine::~Engine() {
  _routines->StopEverything();
  // Scenes go while systems and the injector still exist, since destroy hooks may use them. The
  // second stop ends routines started during the unload, before the systems they might touch are
  // cleared.
  _scenes->UnloadEverythingNow();
  _routines->StopEverything();
  _systems.clear();
  _injector.reset();
  _current = _previous;
}

void Engine::QueueInjection(Component& c) {
  _waitingInjection.emplace_back(&c);
}

di::Container& Engine::rootContainer() {
  if (!_injector) throw std::logic_error("This engine has no service injection installed");
  return _injector->Root();
}

void Engine::SetInjector(std::unique_ptr<IInjector> injector) {
  _injector = std::move(injector);
}

Engine& Engine::Get() {
  if (!_current) throw std::logic_error("No engine is running");
  return *_current;
}

bool Engine::HasCurrent() {
  return _current != nullptr;
}

std::filesystem::path Engine::DefaultAssetsRoot() {
  return PROJECT_ASSETS_DIR;
}

std::string Engine::AssetPath(const std::string& relative) const {
  std::filesystem::path p(relative);
  if (p.is_absolute()) return relative;
  // With the root "assets", "layers.json" becomes the layers.json inside that folder.
  return (_assetsRoot / p).string();
}

void Engine::InsertSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  int order = system->Order();
  // Stops at the first strictly greater order, so systems of equal order keep the order they were
  // added in: adding a second 0 to orders 0, 10 puts it between them.
  auto it = std::find_if(_systems.begin(), _systems.end(),
                         [order](const auto& entry) { return entry.second->Order() > order; });
  _systems.insert(it, {type, std::move(system)});
}

void Engine::LogException(const std::exception& e) {
  Debug::LogError(std::string("Exception: ") + e.what());
}

void Engine::RegisterLive(Component& c) {
  c._liveIndex = int(_live.size());
  _live.push_back(&c);
}

void Engine::UnregisterLive(Component& c) {
  // The slot must still hold this component, which makes a repeated call or one for an
  // unregistered component (index -1) harmless. The slot is emptied rather than erased, so the
  // indices of other components and a running ForEachLive pass stay valid.
  if (c._liveIndex >= 0 && size_t(c._liveIndex) < _live.size() && _live[size_t(c._liveIndex)] == &c) {
    _live[size_t(c._liveIndex)] = nullptr;
    _liveDirty = true;
  }
  c._liveIndex = -1;
}

// Slides the remaining components down in place, keeping their order, and rewrites their stored
// indices: A, hole, B becomes A, B, with B's index going from 2 to 1. Running it inside a
// ForEachLive pass would shift components under the loop.
void Engine::CompactLive() {
  if (!_liveDirty) return;
  size_t out = 0;
  for (size_t i = 0; i < _live.size(); ++i) {
    if (Component* c = _live[i]) {
      c->_liveIndex = int(out);
      _live[out++] = c;
    }
  }
  _live.resize(out);
  _liveDirty = false;
}

void Engine::QueueStart(Component& c) {
  // The flag keeps a component from being queued twice; RunStarts clears it when it takes the
  // entry.
  if (c._startQueued) return;
  c._startQueued = true;
  _pendingStart.emplace_back(&c);
}

void Engine::QueueDestroy(GameObject& o) {
  o._destroyQueued = true;
  _destroyObjects.emplace_back(&o);
}

void Engine::QueueDestroy(Component& c) {
  c._destroyQueued = true;
  _destroyComponents.emplace_back(&c);
}

void Engine::ReleaseInjection() {
  if (--_injectionHolds > 0) return;
  // Everything first gets its services, then the hooks run: components that need each other are
  // all wired before any of them is created.
  while (!_waitingInjection.empty()) {
    // The batch is taken out of the member first, so components queued by the calls below land in
    // a fresh list and are handled by the next round. Handles are resolved again in the second
    // loop because a component may be gone by then.
    std::vector<Handle<Component>> waiting = std::move(_waitingInjection);
    _waitingInjection.clear();
    for (auto& h : waiting)
      if (Component* c = h.get()) c->gameObject().InjectOne(*c);
    for (auto& h : waiting)
      if (Component* c = h.get()) c->gameObject().StartOne(*c);
  }
}

void Engine::RunStarts() {
  // Starts may create components that need starting too: loop until none is left.
  size_t i = 0;
  // Walks by index and rereads the size, because OnFirstFrame may append to the vector and
  // reallocate it.
  while (i < _pendingStart.size()) {
    Component* c = _pendingStart[i].get();
    ++i;
    if (!c) continue;
    // Cleared before the live check, so a component disabled before its start can be queued again
    // when it is next enabled.
    c->_startQueued = false;
    if (!c->_live || c->_started) continue;
    // Set before the hook runs: a first-frame hook that throws is logged, not retried.
    c->_started = true;
    Guarded([&] { c->OnFirstFrame(); });
  }
  _pendingStart.clear();
}

template <class Hook>
void Engine::ForEachSystem(Hook hook) {
  for (auto& entry : _systems) {
    EngineSystem& system = *entry.second;
    Guarded([&] { hook(system); });
  }
}

template <class Hook>
void Engine::ForEachLive(Hook hook, uint8_t empty) {
  // Components enabled during this pass wait for the next one; disabled ones leave a hole.
  const size_t count = _live.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _live[i];
    // Skips holes, components still awaiting their first frame, and classes whose bit in
    // _emptyHooks marks this hook as empty.
    if (!c || !c->_started || (c->_emptyHooks & empty)) continue;
    try {
      hook(*c);
    } catch (const std::exception& e) {
      LogException(e);
    }
  }
}

void Engine::RunPhysics() {
  _phase = FramePhase::Physics;
  const double step = _time->fixedDeltaTime;
  // Scaled frame time is saved up and spent in whole fixed steps. With a step of 0.02, a 0.05
  // frame runs two steps and carries 0.01 over; a 0.01 frame may run none.
  _time->fixedAccumulator += double(_time->deltaTime);
  // A small tolerance so that 0.02 s worth of frames always gives its step despite rounding.
  while (_time->fixedAccumulator + 1e-7 >= step && _time->timeScale > 0.0f) {
    _time->fixedAccumulator -= step;
    // The tolerance can let a step run slightly early, leaving a tiny negative remainder.
    if (_time->fixedAccumulator < 0) _time->fixedAccumulator = 0;
    _time->fixedTime += step;
    _time->inPhysicsStep = true;
    // Repeated for each step, so components created by the previous step get their first frame
    // before their first physics hook.
    RunStarts();
    ForEachLive([](Component& c) { c.OnPhysicsStep(); }, Component::kEmptyPhysicsStep);
    ForEachSystem([&](EngineSystem& system) { system.OnPhysicsStep(float(step)); });
    ++_time->physicsStepCount;
    _time->inPhysicsStep = false;
    _routines->ResumePhysicsWaits();
  }
}

void Engine::Step(float realDeltaSeconds) {
  // Remembered and restored at the end, so one engine can be stepped from inside another's frame.
  Engine* outer = _current;
  _current = this;

  // 1. time
  _phase = FramePhase::Time;
  // A long stall is cut to maximumDeltaTime, which also bounds the physics steps that follow; a
  // negative delta counts as zero.
  float real = std::clamp(realDeltaSeconds, 0.0f, _time->maximumDeltaTime);
  _time->unscaledDeltaTime = real;
  _time->deltaTime = real * _time->timeScale;
  _time->unscaledTime += real;
  _time->time += _time->deltaTime;
  ++_time->frameCount;

  // 2. input
  _phase = FramePhase::Input;
  ForEachSystem([&](EngineSystem& system) { system.OnInput(); });

  // 3. physics
  RunPhysics();

  // 4. first-frame and per-frame hooks
  _phase = FramePhase::Update;
  RunStarts();
  ForEachLive([](Component& c) { c.OnUpdate(); }, Component::kEmptyUpdate);

  // 5. routines, tweens, scene operations, animation
  _phase = FramePhase::Routines;
  _routines->ResumeFrameWaits();
  ForEachSystem([&](EngineSystem& system) { system.OnUpdatePhase(); });
  // Guarded so that a failed scene operation is logged and the frame still goes on to animation
  // and rendering.
  Guarded([&] { _scenes->ProcessOperations(); });
  ForEachSystem([&](EngineSystem& system) { system.OnAfterUpdate(); });

  // 6. late hooks, late tweens, camera brain
  _phase = FramePhase::Late;
  ForEachLive([](Component& c) { c.OnLateUpdate(); }, Component::kEmptyLateUpdate);
  ForEachSystem([&](EngineSystem& system) { system.OnLatePhase(); });

  // 7. render
  _phase = FramePhase::Render;
  ForEachSystem([&](EngineSystem& system) { system.OnRender(); });

  // 8. end of frame
  _phase = FramePhase::EndOfFrame;
  _routines->ResumeEndOfFrameWaits();
  ForEachSystem([&](EngineSystem& system) { system.OnFrameEnd(); });
  FlushDestroyed();
  CompactLive();
  _phase = FramePhase::Idle;
  _current = outer;
}

void Engine::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
  // Rounds to the nearest whole frame: 0.1 seconds at 0.03 is 3.33 frames, so 3 run.
  int frames = int(seconds / dt + 0.5f);
  RunFrames(frames, dt);
}

// Runs disable hooks of the subtree, then destroy hooks, then frees it.
static void DestroyTree(GameObject& root, std::unique_ptr<GameObject>& owner);

void Engine::FlushDestroyed() {
  // Hooks may queue more destruction, so both lists are taken and drained until neither has
  // entries left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& h : components) {
      Component* c = h.get();
      if (!c) continue;
      GameObject& owner = c->gameObject();
      if (c->_live) {
        c->_live = false;
        UnregisterLive(*c);
        c->RunDisable();
      }
      if (c->_created) Guarded([&] { c->OnDestroy(); });
      // Looked up by pointer only after the hooks have run, since they may have changed the
      // owner's component list. Erasing the entry frees the component.
      for (size_t i = 0; i < owner._components.size(); ++i) {
        if (owner._components[i].get() == c) {
          owner._components.erase(owner._components.begin() + long(i));
          ++GameObject::_structureChanges;
          break;
        }
      }
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& h : objects) {
      GameObject* o = h.get();
      if (!o) continue;  // already gone with a destroyed parent
      o->UpdateActiveInHierarchy(false);
      auto self = o->DetachFromOwner();
      DestroyTree(*o, self);
    }
  }
}

// Works from the leaves up: a child's components get their destroy hooks before those of its
// parent.
static void CallDestroyHooks(GameObject& o) {
  Engine& engine = Engine::Get();
  for (int i = 0; i < o.transform().childCount(); ++i)
    CallDestroyHooks(o.transform().GetChild(i)->gameObject());
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.GetComponentAt(i);
    if (c->created()) engine.Guarded([&] { c->OnDestroy(); });
  }
}

// Every hook in the subtree runs before anything in it is freed, so a hook can still reach its
// parent and siblings.
static void DestroyTree(GameObject& root, std::unique_ptr<GameObject>& owner) {
  CallDestroyHooks(root);
  owner.reset();
}

}  // namespace engine
