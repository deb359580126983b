#pragma once
// Engine: the frame loop and everything one running game owns (scenes, time, routines, systems,
// the component registry, the root injection scope). One engine is current at a time: the one whose
// frame is running, else the latest made that still exists. Static accessors (Time, Random,
// GameObject::Find, ...) and the systems' own Get() and TryGet() reach it through Engine::Get().
//
// Step(realDeltaSeconds) runs one frame in the order of engine_system.h. The windowed backend passes
// the measured frame time, the headless backend and tests a fixed one.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class ComponentRegistry;
class EngineSystem;
class GameObject;
// The queues below hold handles but are only used in engine.cpp (the engine is built and ended
// there too), so this header only names Handle.
template <class T>
class Handle;
class IInjector;
class RoutineScheduler;
class SceneManager;
struct TimeState;
namespace di {
class Container;
}

enum class FramePhase { Idle, Time, Input, Physics, Update, Routines, Late, Render, EndOfFrame };

class Engine {
 public:
  struct Options {
    std::filesystem::path assetsRoot;  // empty: the project's assets folder
    uint64_t seed = 1;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool HasCurrent();
  static std::filesystem::path DefaultAssetsRoot();

  // One frame.
  void Step(float realDeltaSeconds);
  // Convenience for tests and headless runs: n frames of dt seconds each.
  void RunFrames(int frames, float dt);
  void RunSeconds(float seconds, float dt);

  // The parts below are held by pointer so that this header needs only their names: include
  // scene_manager.h, component_registry.h, routine.h, time.h or injector.h where they are used.
  SceneManager& scenes() { return *_scenes; }
  // The component types scene files may name.
  ComponentRegistry& registry() { return *_registry; }
  RoutineScheduler& routines() { return *_routines; }
  TimeState& time() { return *_time; }
  // The application scope; throws when no injection is installed.
  di::Container& rootContainer();
  // Installs the service injection (see injector.h); the engine owns it from here on.
  void SetInjector(std::unique_ptr<IInjector> injector);
  IInjector* injector() const { return _injector.get(); }
  const std::filesystem::path& assetsRoot() const { return _assetsRoot; }
  FramePhase phase() const { return _phase; }
  // Resolves a path relative to the assets folder (absolute paths pass through).
  std::string AssetPath(const std::string& relative) const;

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    InsertSystem(std::type_index(typeid(T)), std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& [type, system] : _systems)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
  }
  template <class T, class... Args>
  T& GetOrAddSystem(Args&&... args) {
    if (T* existing = GetSystem<T>()) return *existing;
    return AddSystem<T>(std::forward<Args>(args)...);
  }

  // Bookkeeping used by GameObject and Component.
  void RegisterLive(Component& c);
  void UnregisterLive(Component& c);
  void QueueStart(Component& c);
  void QueueDestroy(GameObject& o);
  void QueueDestroy(Component& c);
  // While an injection hold is on (a scope installing, a template being copied), attached components
  // wait: releasing the last hold injects them all in attach order, then creates and enables those
  // on active objects. Use InjectionHold (injection_hold.h) rather than these two.
  void HoldInjection() { ++_injectionHolds; }
  void ReleaseInjection();
  bool injectionHeld() const { return _injectionHolds > 0; }
  void QueueInjection(Component& c);
  // Calls a hook, logging an exception instead of letting it end the frame.
  template <class F>
  void Guarded(F&& f);
  static void LogException(const std::exception& e);

  // Destroys queued objects now (end of frame; also used by scene unloads).
  void FlushDestroyed();

 private:
  void InsertSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void RunStarts();
  void RunPhysics();
  template <class Hook>
  void ForEachLive(Hook hook, uint8_t empty);  // skips the components whose class leaves it empty
  template <class Hook>
  void ForEachSystem(Hook hook);
  void CompactLive();

  static Engine* _current;
  Engine* _previous = nullptr;
  std::filesystem::path _assetsRoot;
  std::unique_ptr<TimeState> _time;
  FramePhase _phase = FramePhase::Idle;
  std::unique_ptr<IInjector> _injector;
  std::unique_ptr<ComponentRegistry> _registry;
  std::unique_ptr<RoutineScheduler> _routines;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> _systems;
  std::vector<Component*> _live;
  bool _liveDirty = false;
  std::vector<Handle<Component>> _pendingStart;
  std::vector<Handle<GameObject>> _destroyObjects;
  std::vector<Handle<Component>> _destroyComponents;
  int _injectionHolds = 0;
  std::vector<Handle<Component>> _waitingInjection;
  std::unique_ptr<SceneManager> _scenes;  // last: scenes are destroyed first, while the rest still exists
};

template <class F>
void Engine::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogException(e);
  }
}

}  // namespace engine
