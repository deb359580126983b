#pragma once
// SceneManager: the build list, the loaded scenes, additive asynchronous loading and unloading, and
// the active scene (the one that receives newly created objects).
//
// Operations run one after another in the order they were asked for, one step per frame:
//   load:   read and parse the file (0.5) -> create the objects (0.9) -> [wait for activation] -> start (1)
//   unload: destroy the objects and remove the scene (1)
// Scenes are addressed by name (file stem, "MainMenu") or by build path ("Scenes/MainMenu.scene").
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace engine {

class AsyncOperation;  // async_operation.h
class Scene;
class GameObject;
struct PendingSceneLoad;

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Build list, read from assets/build.json: {"scenes": ["Scenes/MainMenu.scene", ...]}.
  void LoadBuildList(const std::string& buildJsonPath);
  void SetBuildList(std::vector<std::string> scenePaths);
  const std::vector<std::string>& buildList() const { return _buildList; }
  static std::string SceneNameFromPath(std::string_view path);  // "Scenes/A/B.scene" -> "B"

  // Throws std::runtime_error when the scene is not in the build list.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
  // Throws std::runtime_error when no loaded scene has that name or path.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
  // Loads at once (parse, create, start), for start-up and tests.
  Scene& LoadSceneNow(std::string_view nameOrPath);
  // Reads and builds a scene (a build-list name or a path) and throws it away without starting it:
  // the file's errors surface as SceneErrors, its warnings in the log. `inspect`, when given, sees
  // the built scene (objects inactive, nothing started) before it goes. For tools that check levels.
  void CheckScene(std::string_view nameOrPath, const std::function<void(const Scene&)>& inspect = {});

  int sceneCount() const { return int(_scenes.size()); }  // loaded and loading scenes
  Scene& GetSceneAt(int index) const { return *_scenes[size_t(index)]; }
  Scene* GetSceneByName(std::string_view name) const;  // loaded scenes only
  Scene* GetSceneByPath(std::string_view path) const;
  std::vector<std::string> LoadedSceneNames() const;

  Scene* GetActiveScene() const { return _active; }
  // Returns false when the scene is not loaded.
  bool SetActiveScene(Scene& scene);
  bool SetActiveScene(std::string_view name);

  Scene& persistentScene() { return *_persistent; }

  Event<Scene&> sceneLoaded;
  Event<Scene&> sceneUnloaded;
  Event<Scene*, Scene*> activeSceneChanged;  // previous, new

  // Advances the head operation by one step; called once per frame by the engine.
  void ProcessOperations();
  bool HasPendingOperations() const { return !_operations.empty(); }

  // Destroys every scene at once (engine shutdown).
  void UnloadEverythingNow();

 private:
  // Reads and builds a scene's objects, not yet started; throws (leaving nothing behind) on errors.
  Scene& BuildSceneNow(std::string_view nameOrPath);
  struct Operation;
  int FindBuildIndex(std::string_view nameOrPath) const;
  Scene* FindLoaded(std::string_view nameOrPath) const;
  void ActivateLoadedScene(Scene& scene);
  void RemoveScene(Scene& scene);

  std::vector<std::string> _buildList;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  Scene* _active = nullptr;
  std::deque<std::unique_ptr<Operation>> _operations;
};

}  // namespace engine
