/*
 * Keeps the set of loaded scenes and carries out their loading, activation and removal. Loads and
 * unloads are either done at once or queued as operations that ProcessOperations advances from the
 * front of the queue, one step per call. Both ways of loading share the same route: parse the
 * file, put an unloaded scene in _scenes, build its objects, then ActivateLoadedScene. Lookups by
 * name or path skip a scene until its _loaded flag is set. Removal goes through RemoveScene, which
 * also clears up after a failed build. The persistent scene is held apart from _scenes, so
 * lookups, unloads and the loaded names don't reach it.
 */
#include "platform/core/scene_manager.h"
#include "platform/core/injector.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/async_operation.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/injection_hold.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace engine {

// One queued request. A load uses path, buildIndex, file and stage and fills in scene after
// parsing; an unload uses only scene. op is shared with the caller, so it can outlive the queue
// entry.
struct SceneManager::Operation {
  enum class Kind { Load, Unload } kind;
  enum class Stage { Queued, Parsed, Built } stage = Stage::Queued;
  AsyncOperationPtr op;
  std::string path;  // build path (load)
  int buildIndex = -1;
  std::shared_ptr<ParsedFile> file;
  Handle<Scene> scene;
};

// The persistent scene counts as loaded and awake from the start, since it never passes through
// ActivateLoadedScene.
SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", "", -2)) {
  _persistent->_loaded = true;
  _persistent->_awake = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadBuildList(const std::string& buildJsonPath) {
  std::ifstream in(buildJsonPath);
  if (!in) throw std::runtime_error(buildJsonPath + ": build list not found");
  try {
    nlohmann::json doc = JsonFromStream(in);
    std::vector<std::string> paths;
    for (auto& p : doc.at("scenes")) paths.push_back(p.get<std::string>());
    // Reached only once every path has been read, so a malformed list throws and leaves the
    // previous one in place.
    SetBuildList(std::move(paths));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(buildJsonPath + ": cannot read the build list: " + e.what());
  }
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
  _buildList = std::move(scenePaths);
}

// Drops the folders and a ".scene" ending: "Levels/Goal.scene" gives "Goal", while
// "Levels/Goal.json" gives "Goal.json". A file called just ".scene" keeps its name, so the result
// isn't empty.
std::string SceneManager::SceneNameFromPath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() > 6 && name.substr(name.size() - 6) == ".scene") name.remove_suffix(6);
  return std::string(name);
}

// Full paths are tried over the whole list before short names, so an exact path wins even if an
// earlier entry has a matching short name. Among equal short names the first entry wins; -1 means
// no match.
int SceneManager::FindBuildIndex(std::string_view nameOrPath) const {
  for (size_t i = 0; i < _buildList.size(); ++i)
    if (_buildList[i] == nameOrPath) return int(i);
  for (size_t i = 0; i < _buildList.size(); ++i)
    if (SceneNameFromPath(_buildList[i]) == nameOrPath) return int(i);
  return -1;
}

Scene* SceneManager::FindLoaded(std::string_view nameOrPath) const {
  for (auto& s : _scenes)
    if (s->_loaded && (s->_path == nameOrPath || s->_name == nameOrPath)) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : _scenes)
    if (s->_loaded && s->_name == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
  for (auto& s : _scenes)
    if (s->_loaded && s->_path == path) return s.get();
  return nullptr;
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
  std::vector<std::string> names;
  for (auto& s : _scenes)
    if (s->_loaded) names.push_back(s->_name);
  return names;
}

// Returns false for a scene that isn't loaded or is the persistent one. Choosing the scene that is
// already active succeeds without raising activeSceneChanged.
bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene._loaded || scene.isPersistent()) return false;
  if (_active == &scene) return true;
  Scene* previous = _active;
  _active = &scene;
  Debug::Log("Active scene: " + scene._name);
  activeSceneChanged.Invoke(previous, &scene);
  return true;
}

bool SceneManager::SetActiveScene(std::string_view name) {
  Scene* s = FindLoaded(name);
  return s && SetActiveScene(*s);
}

// Only queues the load. A scene missing from the build list throws here, but a file that can't be
// parsed or built shows up later, in ProcessOperations, where it is logged instead of thrown.
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
  int index = FindBuildIndex(nameOrPath);
  if (index < 0)
    throw std::runtime_error("Scene '" + std::string(nameOrPath) +
                             "' couldn't be loaded because it is not in the build list");
  auto operation = std::make_unique<Operation>();
  operation->kind = Operation::Kind::Load;
  operation->op = std::make_shared<AsyncOperation>();
  operation->path = _buildList[size_t(index)];
  operation->buildIndex = index;
  operation->op->_sceneName = SceneNameFromPath(operation->path);
  AsyncOperationPtr op = operation->op;
  _operations.push_back(std::move(operation));
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
  Scene* scene = FindLoaded(nameOrPath);
  if (!scene)
    throw std::runtime_error("Scene to unload is invalid: '" + std::string(nameOrPath) + "' is not loaded");
  auto operation = std::make_unique<Operation>();
  operation->kind = Operation::Kind::Unload;
  operation->op = std::make_shared<AsyncOperation>();
  operation->op->_sceneName = scene->_name;
  // The scene may be removed before this operation reaches the front, for instance when two
  // unloads of it are queued, so ProcessOperations checks the handle before using it.
  operation->scene = Handle<Scene>(scene);
  AsyncOperationPtr op = operation->op;
  _operations.push_back(std::move(operation));
  return op;
}

// Unlike the queued load, this accepts a path outside the build list; such a scene gets build
// index -1. The scene returned is built but not yet loaded.
Scene& SceneManager::BuildSceneNow(std::string_view nameOrPath) {
  int index = FindBuildIndex(nameOrPath);
  std::string path = index >= 0 ? _buildList[size_t(index)] : std::string(nameOrPath);
  auto file = ParseSceneFile(path);
  auto scene = std::make_unique<Scene>(SceneNameFromPath(path), path, index);
  Scene& ref = *scene;
  // Added before building so that RemoveScene can find and free it if the build throws.
  _scenes.push_back(std::move(scene));
  try {
    BuildSceneObjects(file, ref);
  } catch (...) {
    RemoveScene(ref);
    throw;
  }
  return ref;
}

Scene& SceneManager::LoadSceneNow(std::string_view nameOrPath) {
  Scene& scene = BuildSceneNow(nameOrPath);
  ActivateLoadedScene(scene);
  return scene;
}

// Builds a scene, shows it to inspect and removes it again without activating it, so no load or
// unload event is raised. The reference given to inspect is dead once this returns.
void SceneManager::CheckScene(std::string_view nameOrPath, const std::function<void(const Scene&)>& inspect) {
  Scene& scene = BuildSceneNow(nameOrPath);
  try {
    if (inspect) inspect(scene);
  } catch (...) {
    RemoveScene(scene);
    throw;
  }
  RemoveScene(scene);
}

void SceneManager::ActivateLoadedScene(Scene& scene) {
  // Set before anything else because SetActiveScene below refuses a scene that isn't loaded.
  scene._loaded = true;
  scene._awake = true;
  Debug::Log("Scene loaded: " + scene._name);
  {
    // The scene's scope installs, then every component of the scene gets its services (inactive
    // ones too), and only then do the scene's objects start.
    InjectionHold hold;
    if (IInjector* injector = Engine::Get().injector()) injector->PrepareScene(scene);
    for (size_t i = 0; i < scene._roots.size(); ++i) scene._roots[i]->InjectSubtree();
  }
  // Indexing rereads the size on each round, so the loop stays valid if starting an object adds
  // roots to the scene.
  for (size_t i = 0; i < scene._roots.size(); ++i) scene._roots[i]->RefreshActive();
  if (!_active) SetActiveScene(scene);
  sceneLoaded.Invoke(scene);
}

void SceneManager::RemoveScene(Scene& scene) {
  Engine& engine = Engine::Get();
  scene._awake = false;
  // Disable everything first, then destroy hooks, as destroying one object at a time would.
  for (size_t i = 0; i < scene._roots.size(); ++i) scene._roots[i]->UpdateActiveInHierarchy(false);
  std::vector<GameObject*> stack;
  for (auto& r : scene._roots) stack.push_back(r.get());
  std::vector<Component*> created;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (int i = 0; i < o->componentCount(); ++i)
      if (o->GetComponentAt(i)->created()) created.push_back(o->GetComponentAt(i));
    for (auto& child : o->_children) stack.push_back(child.get());
  }
  // A scene that was never activated, from a failed build or CheckScene, gets no OnDestroy calls.
  if (scene._loaded) {
    for (Component* c : created) engine.Guarded([&] { c->OnDestroy(); });
  }
  scene._roots.clear();
  scene._container.reset();
  bool wasLoaded = scene._loaded;
  scene._loaded = false;
  std::string name = scene._name;
  std::unique_ptr<Scene> owned;
  for (size_t i = 0; i < _scenes.size(); ++i) {
    if (_scenes[i].get() == &scene) {
      // Taking ownership here keeps the scene object alive to the end of the function, so
      // sceneUnloaded listeners still get a valid reference, though its roots are already gone.
      owned = std::move(_scenes[i]);
      _scenes.erase(_scenes.begin() + long(i));
      break;
    }
  }
  if (_active == owned.get()) {
    // Cleared first, so activeSceneChanged reports null as the previous scene. The first scene
    // still loaded takes over; if there is none, no scene is active.
    _active = nullptr;
    for (auto& s : _scenes) {
      if (s->_loaded) {
        SetActiveScene(*s);
        break;
      }
    }
  }
  if (wasLoaded) {
    Debug::Log("Scene unloaded: " + name);
    sceneUnloaded.Invoke(*owned);
  }
}

// A load takes at least three calls: parse (progress 0.5), build (0.9), activate (1.0). An unload
// takes one.
void SceneManager::ProcessOperations() {
  if (_operations.empty()) return;
  Operation& head = *_operations.front();
  AsyncOperation& op = *head.op;
  bool finished = false;
  if (head.kind == Operation::Kind::Load) {
    try {
      switch (head.stage) {
        case Operation::Stage::Queued: {
          head.file = ParseSceneFile(head.path);
          auto scene = std::make_unique<Scene>(SceneNameFromPath(head.path), head.path, head.buildIndex);
          head.scene = Handle<Scene>(scene.get());
          _scenes.push_back(std::move(scene));
          head.stage = Operation::Stage::Parsed;
          op._progress = 0.5f;
          break;
        }
        case Operation::Stage::Parsed:
          BuildSceneObjects(head.file, *head.scene);
          head.file.reset();
          head.stage = Operation::Stage::Built;
          op._progress = 0.9f;
          break;
        case Operation::Stage::Built:
          // While activation is held back, the operation stays at the front at 0.9 and everything
          // queued behind it waits.
          if (op.allowSceneActivation) {
            ActivateLoadedScene(*head.scene);
            op._progress = 1.0f;
            finished = true;
          }
          break;
      }
    } catch (const std::exception& e) {
      // The handle is still empty if parsing failed, as the scene is created only afterwards.
      if (Scene* s = head.scene.get()) RemoveScene(*s);
      Engine::LogException(e);
      op._progress = 1.0f;
      finished = true;  // reported done so that waiting routines go on; the scene is not loaded
    }
  } else {
    if (Scene* s = head.scene.get()) RemoveScene(*s);
    op._progress = 1.0f;
    finished = true;
  }
  if (finished) {
    // Popping destroys the Operation, leaving head and op dangling, so this copy keeps the shared
    // object alive for the last two steps. The pop comes before the callback, so listeners see a
    // queue without this entry.
    AsyncOperationPtr keep = head.op;
    _operations.pop_front();
    keep->_done = true;
    keep->completed.Invoke(*keep);
  }
}

// Pending operations are dropped without raising completed. Scenes go from the last to the first,
// and the persistent scene is emptied after them but stays allocated.
void SceneManager::UnloadEverythingNow() {
  _operations.clear();
  while (!_scenes.empty()) RemoveScene(*_scenes.back());
  Scene& p = *_persistent;
  p._awake = false;
  for (size_t i = 0; i < p._roots.size(); ++i) p._roots[i]->UpdateActiveInHierarchy(false);
  p._roots.clear();
  p._container.reset();
  _active = nullptr;
}

}  // namespace engine
