#pragma once
// IInjector: service injection as the core sees it. The core runs the component lifecycle and calls
// these at its moments: before a component's creation-time hook, when a loaded scene activates, when
// a template has been copied. The injection module (platform/di) implements it and owns the root
// scope; whoever makes an engine installs it (di::InstallInjection), so the core never includes the
// container. An engine without one gives its components no services: their Inject is not called.
namespace engine {

class Component;
class GameObject;
class Scene;
namespace di {
class Container;
}

class IInjector {
 public:
  virtual ~IInjector() = default;
  // The application scope, the parent of every other.
  virtual di::Container& Root() = 0;
  // Calls the component's Inject with the container of its scope.
  virtual void Inject(Component& component) = 0;
  // Builds the scene's scope from its scene context, if it has one, before anything of it starts.
  virtual void PrepareScene(Scene& scene) = 0;
  // Builds the scopes of object contexts inside a copied template before it starts.
  virtual void PrepareCopy(GameObject& root) = 0;
};

}  // namespace engine
