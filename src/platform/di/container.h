#pragma once
// di::Container: a scope of services, found by type. A container sees its parents' bindings, so an
// object's sub-container reaches the scene scope and the application scope above it.
//
//   container.BindInstance<ITimeControl, TimeControl>(timeControl);           // under both types
//   container.BindNewComponentOnNewObject<FlowControl>("FlowControl");        // eager single
//   container.BindFromScene<PlayersManager>(scene);                           // found in the scene
//   auto* flow = container.Resolve<FlowControl>();      // throws when nothing is bound
//   auto* maybe = container.TryResolve<PowerBar>();     // nullptr when nothing is bound
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace engine {
class Scene;
}

namespace engine::di {

class ResolveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Container {
 public:
  explicit Container(Container* parent = nullptr) : _parent(parent) {}
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Container* parent() const { return _parent; }

  // Binds an existing object under each of Types (default: its own type).
  template <class... Types, class T>
  void BindInstance(T* instance) {
    if constexpr (sizeof...(Types) == 0) {
      Put(std::type_index(typeid(T)), instance);
    } else {
      (Put(std::type_index(typeid(Types)), static_cast<Types*>(instance)), ...);
    }
  }

  // Takes ownership of a plain object (a factory, a settings record) and binds it.
  template <class T, class... Types>
  T* BindOwned(std::unique_ptr<T> object) {
    T* raw = object.get();
    _owned.push_back(std::shared_ptr<void>(std::move(object)));
    BindInstance<T, Types...>(raw);
    return raw;
  }

  // Eager single: a new component Impl on a new object of its own, bound under Impl and Types.
  // The object goes under parent, or (for a scope without a scene) into the persistent scene.
  template <class Impl, class... Types>
  Impl* BindNewComponentOnNewObject(const std::string& objectName, Transform* parent = nullptr) {
    GameObject* object = NewObject(objectName, parent);
    return BindNewComponentOn<Impl, Types...>(*object);
  }

  // Eager single: a new component Impl on an existing object.
  template <class Impl, class... Types>
  Impl* BindNewComponentOn(GameObject& object) {
    if (!object.container && InjectionTarget(object) != this) object.container = this;
    Impl* component = object.AddComponent<Impl>();
    BindInstance<Impl, Types...>(component);
    return component;
  }

  // Single found among a scene's objects, inactive ones included. Leaves the binding out (and
  // returns nullptr) when the scene has none: users of the service fail when they first need it.
  template <class Impl, class... Types>
  Impl* BindFromScene(Scene& scene) {
    Impl* found = nullptr;
    for (GameObject* root : RootObjects(scene))
      if ((found = root->GetComponentInChildren<Impl>(true))) break;
    if (found) BindInstance<Impl, Types...>(found);
    return found;
  }

  template <class T>
  T* TryResolve() const {
    for (const Container* c = this; c; c = c->_parent) {
      auto it = c->_bindings.find(std::type_index(typeid(T)));
      if (it != c->_bindings.end()) return static_cast<T*>(it->second);
    }
    return nullptr;
  }

  template <class T>
  T* Resolve() const {
    if (T* found = TryResolve<T>()) return found;
    ThrowUnresolved(typeid(T));
  }

  template <class T>
  bool HasBinding(bool includeParents = true) const {
    if (!includeParents) return _bindings.count(std::type_index(typeid(T))) != 0;
    return TryResolve<T>() != nullptr;
  }

  // The object new objects of this scope are placed under (a sub-container's own object).
  GameObject* contextObject() const { return _contextObject.get(); }
  void SetContextObject(GameObject* object) { _contextObject = Handle<GameObject>(object); }
  // The scene this scope belongs to (new objects of a scene scope go there).
  Scene* scene() const;
  void SetScene(Scene* scene);

 private:
  void Put(std::type_index type, void* instance) { _bindings[type] = instance; }
  GameObject* NewObject(const std::string& name, Transform* parent);
  static Container* InjectionTarget(GameObject& object);
  // The scene's root objects (Scene::GetRootGameObjects), so that this header only names Scene.
  static std::vector<GameObject*> RootObjects(const Scene& scene);
  [[noreturn]] static void ThrowUnresolved(const std::type_info& type);

  Container* _parent;
  std::unordered_map<std::type_index, void*> _bindings;
  std::vector<std::shared_ptr<void>> _owned;
  Handle<GameObject> _contextObject;
  Handle<Scene> _scene;
};

}  // namespace engine::di
