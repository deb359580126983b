#pragma once
// GameObject: a named node of a scene with a transform, a tag, a physics layer, an active flag and
// components. Objects own their children and components; scenes own their root objects.
// The component lookups below need Component's definition where they are used: the header of the
// component type looked up brings it (component.h for an interface that components implement).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

class Component;
template <class T>
class Handle;
class Scene;
class Prefab;
namespace di {
class Container;
}

class GameObject : public Object {
 public:
  // Creates an active object at the root of the active scene (or under parent, in parent's scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Creates an object at the root of the given scene.
  static GameObject* CreateInScene(std::string name, Scene& scene);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  // The physics layer (0 to 31). Every change counts in layerChangeCount(), so that systems which
  // cache layers (the physics world) re-read them only after one moved.
  int layer() const { return _layer; }
  void SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    ++_layerChanges;
  }
  static uint64_t layerChangeCount() { return _layerChanges; }
  // Counts changes of the object tree: objects made, destroyed, moved in it, reordered or turned on
  // or off in the hierarchy, components added or removed. Systems that keep a walk of the tree (the
  // interface layout) walk it again only after this moved.
  static uint64_t structureChangeCount() { return _structureChanges; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyed() const { return _destroyQueued; }

  // Components. A component added to an active object is injected, created and enabled at once (or,
  // under an injection hold, when the hold ends); one added to an inactive object is injected only.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  int componentCount() const { return int(_components.size()); }
  Component* GetComponentAt(int index) const { return _components[size_t(index)].get(); }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
    return out;
  }
  // Searches this object first, then its children depth-first; inactive objects only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Lookups among the loaded scenes (and the persistent scene).
  // Find: the first active object with this name, or a '/'-separated path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* root : AllRootObjects()) root->CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* root : AllRootObjects())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  static std::vector<GameObject*> AllRootObjects();

  // Destroys the object (with its children and components) at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Keeps a root object alive across scene unloads (moves it into the persistent scene).
  static void DontDestroyOnLoad(GameObject* object);

  // Copies of templates and of live objects. The copy's name ends in "(Clone)"; it is placed under
  // parent (or at the root of the active scene) and started at once.
  static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  static GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                 Transform* parent = nullptr);
  // A copy of the object as it is now: its tree with the children and components added or removed
  // since it was read, names, tags, layers, active flags and local poses; each component's fields as
  // its file gave them, then its type's copy step (ComponentRegistry), with references into the
  // original's tree pointing at the copy. Throws SceneError when a component's type is not registered.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // The description this object was read from (a file's object, or a template instance with its
  // overrides), if any.
  const std::shared_ptr<const Prefab>& source() const { return _source; }
  void SetSource(std::shared_ptr<const Prefab> source) { _source = std::move(source); }

  // A weak handle to this object (handle.h declares Handle).
  Handle<GameObject> handle();

  // Routines started on this object (see routine.h) stop when it is deactivated or destroyed.
  int routineCount = 0;
  // The injection scope of this object and its subtree, when a context component gave it one.
  di::Container* container = nullptr;

 private:
  int _layer = 0;
  static inline uint64_t _layerChanges = 0;
  static inline uint64_t _structureChanges = 0;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  friend class Component;
  friend class LiveCopy;

  explicit GameObject(std::string name);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
    for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  // Activation: brings components' hooks in line with the hierarchy's active state.
  void UpdateActiveInHierarchy(bool parentActive);
  void RefreshActive();
  void ActivateComponents();
  // Injects c unless it already was; false (with the object stopped) when its injection failed.
  bool InjectOne(Component& c);
  // Creates and enables c if this object is active and c's injection succeeded.
  void StartOne(Component& c);
  // Injects every component of this subtree, inactive objects included (a scene that starts).
  void InjectSubtree();
  void DeactivateComponents();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> DetachFromOwner();
  void AttachTo(Scene* scene, GameObject* parent, std::unique_ptr<GameObject> self, int index = -1);

  Transform _transform{*this};
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  std::shared_ptr<const Prefab> _source;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyQueued = false;
};

}  // namespace engine
