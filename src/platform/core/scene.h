#pragma once
// Scene: a set of root objects read from a ".scene" file (or the persistent scene that keeps objects
// alive across loads). Owned by the SceneManager; refer to a scene that may be unloaded by Handle<Scene>.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class GameObject;
namespace di {
class Container;
}

class Scene : public Object {
 public:
  Scene(std::string name, std::string path, int buildIndex);
  ~Scene() override;

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }  // as in the build list, e.g. "Scenes/MainMenu.scene"
  int buildIndex() const { return _buildIndex; }
  bool isLoaded() const { return _loaded; }
  bool isPersistent() const { return _buildIndex == -2; }

  int rootCount() const { return int(_roots.size()); }
  GameObject* GetRoot(int index) const { return _roots[size_t(index)].get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

  // The scene's injection scope, built by a scene context component when the scene activates.
  di::Container* container() const { return _container.get(); }
  void SetContainer(std::shared_ptr<di::Container> container);

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend class Transform;

  std::string _name;
  std::string _path;
  int _buildIndex;
  bool _loaded = false;
  bool _awake = false;  // objects' components may run (false while activation is held back)
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::shared_ptr<di::Container> _container;  // shared only so that the core needs no container type
};

}  // namespace engine
