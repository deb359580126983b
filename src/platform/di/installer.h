#pragma once
// Installers bind the services of one scope.
//   SceneContext (a component in a scene) runs the installers on its object when the scene starts,
//   into a new container whose parent is the application container, or the scope of the loaded
//   scene named by its parentScene.
//   GameObjectContext gives an object and its subtree a sub-container of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/di/container.h"

namespace engine::di {

// A component whose InstallBindings fills a container (scene installers live on the context's object).
class MonoInstaller : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

class SceneContext : public Component {
 public:
  // The loaded scene whose scope is this scene's parent (an interface scene reaching the services
  // of the scene it shows); empty: the application scope.
  std::string parentScene;
  // Runs every MonoInstaller on this object, in component order.
  void Install(Container& container);
};

class GameObjectContext : public Component {
 public:
  GameObjectContext() = default;
  ~GameObjectContext() override;

  // Gives object a sub-container (parent: scope) and runs installer on it, then every MonoInstaller
  // on the object. Nothing the scope binds is injected before it has finished installing; then every
  // component waiting is injected, in binding order, before any is created. Returns the new
  // container, owned by the context component on object.
  static Container& Create(Container& scope, GameObject& object,
                           const std::function<void(Container&)>& installer = {});
  Container* container() const { return _container.get(); }

  // Used when a template carrying a GameObjectContext is copied.
  void Prepare(Container& scope);

 private:
  void RunMonoInstallers();

  std::unique_ptr<Container> _container;
};

}  // namespace engine::di
