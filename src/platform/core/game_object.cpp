/*
 * Keeps the tree of scene objects and drives their components through injection, creation,
 * enabling and disabling. An object is attached to a parent or a scene's root list first, and
 * RefreshActive then works out its active state from that owner and passes it down the subtree.
 * Each change of state runs the component hooks, which may themselves change the tree or the
 * state, so flags are set before hooks run and checked again after them. Destruction is only
 * queued here, with the engine.
 */
#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/injector.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_name.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

Handle<GameObject> GameObject::handle() {
  return Handle<GameObject>(this);
}

// Left to the language, members would go in reverse order of declaration, components before
// children, so the body clears both lists itself.
GameObject::~GameObject() {
  ++_structureChanges;
  // Children first, then components, so that nothing points at a half-destroyed parent.
  _children.clear();
  _components.clear();
}

static Scene& DefaultSceneForNewObjects() {
  SceneManager& scenes = Engine::Get().scenes();
  Scene* active = scenes.GetActiveScene();
  return active ? *active : scenes.persistentScene();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->AttachTo(parent->gameObject()._scene, &parent->gameObject(), std::move(object));
  } else {
    raw->AttachTo(&DefaultSceneForNewObjects(), nullptr, std::move(object));
  }
  // Must follow AttachTo, since the active state is worked out from the parent or scene set there.
  raw->RefreshActive();
  return raw;
}

GameObject* GameObject::CreateInScene(std::string name, Scene& scene) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  raw->AttachTo(&scene, nullptr, std::move(object));
  raw->RefreshActive();
  return raw;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  ++_structureChanges;
  Engine& engine = Engine::Get();
  // Under a hold the component is only queued. Otherwise it is injected at once even on an
  // inactive object, where StartOne returns early and leaves creation to ActivateComponents.
  if (engine.injectionHeld()) {
    engine.QueueInjection(*raw);
  } else if (!_scene || _scene->_awake) {  // a scene still loading injects everything when it starts
    if (InjectOne(*raw)) StartOne(*raw);
  }
  return raw;
}

bool GameObject::InjectOne(Component& c) {
  // Tested before _injected, because a failed component has both flags set and must not be
  // reported as ready.
  if (c._injectionFailed) return false;
  if (c._injected) return true;
  // Set before the call, so that a nested activation during Inject does not inject the component a
  // second time.
  c._injected = true;
  try {
    if (IInjector* injector = Engine::Get().injector()) injector->Inject(c);
    return true;
  } catch (const std::exception& e) {
    // Set before the object is turned off, and never cleared here: if the object is activated
    // again, this component is skipped while the others can run.
    c._injectionFailed = true;
    Debug::LogError("Object '" + name + "': " + TypeName(typeid(c)) + " cannot get its services (" +
                    e.what() + "); the object is stopped");
    SetActive(false);
    return false;
  }
}

void GameObject::StartOne(Component& c) {
  if (!_activeInHierarchy || c._destroyQueued || c._injectionFailed || !c._injected) return;
  Engine& engine = Engine::Get();
  if (!c._created) {
    c._created = true;
    engine.Guarded([&] { c.OnCreate(); });
  }
  // OnCreate may have disabled the component, turned the object off or queued a destroy, so the
  // conditions are checked again.
  if (c._enabled && !c._live && _activeInHierarchy && !c._destroyQueued) {
    // Marked live before OnEnable, so a hook that turns the object off gets its matching disable,
    // and a nested StartOne does not enable twice.
    c._live = true;
    engine.RegisterLive(c);
    engine.Guarded([&] { c.OnEnable(); });
    if (!c._started) engine.QueueStart(c);
  }
}

void GameObject::InjectSubtree() {
  // Loops by index and reads the size each time, because Inject may add components or children and
  // so invalidate iterators.
  for (size_t i = 0; i < _components.size(); ++i) InjectOne(*_components[i]);
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->InjectSubtree();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  // A root follows its scene: until the scene is awake, or without a scene, it stays inactive
  // whatever its own flag says.
  bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene && _scene->_awake);
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && _activeSelf && !_destroyQueued;
  if (now != _activeInHierarchy) {
    // Stored before the hooks run, so that they see the new state and a nested update compares
    // against it.
    _activeInHierarchy = now;
    ++_structureChanges;
    if (now) {
      ActivateComponents();
    } else {
      DeactivateComponents();
      if (routineCount > 0) Engine::Get().routines().StopAll(*this);
    }
  }
  // Children follow; a hook above may have changed this object's state again, so read it afresh.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy(_activeInHierarchy);
}

void GameObject::ActivateComponents() {
  // The active flag is part of the condition because a component's hook may turn the object off,
  // and the remaining ones must then not start.
  for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
    Component* c = _components[i].get();
    if (c->_destroyQueued || c->_injectionFailed) continue;
    if (!InjectOne(*c)) return;  // the object was stopped
    StartOne(*c);
  }
}

void GameObject::DeactivateComponents() {
  Engine& engine = Engine::Get();
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_live) {
      // Cleared before the hook so that a nested deactivation cannot disable the component twice.
      // _created stays set, so OnCreate does not run again on the next activation.
      c->_live = false;
      engine.UnregisterLive(*c);
      c->RunDisable();
    }
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

// Hands ownership to the caller, who must attach the object again or it is destroyed with the
// returned pointer. _scene keeps its old value until AttachTo sets it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) {
      auto self = std::move(list[i]);
      list.erase(list.begin() + long(i));
      _parent = nullptr;
      ++_structureChanges;
      _transform.MarkWorldStale();
      return self;
    }
  }
  return nullptr;
}

// An index that is negative or past the end appends. The scene must not be null when there is no
// parent, and the active state is left for the caller to refresh.
void GameObject::AttachTo(Scene* scene, GameObject* parent, std::unique_ptr<GameObject> self, int index) {
  ++_structureChanges;
  _parent = parent;
  _transform.MarkWorldStale();
  SetSceneRecursive(scene);
  auto& list = parent ? parent->_children : scene->_roots;
  if (index < 0 || index > int(list.size())) {
    list.push_back(std::move(self));
  } else {
    list.insert(list.begin() + index, std::move(self));
  }
}

std::vector<GameObject*> GameObject::AllRootObjects() {
  std::vector<GameObject*> out;
  SceneManager& scenes = Engine::Get().scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    Scene& s = scenes.GetSceneAt(i);
    if (!s.isLoaded()) continue;
    for (auto& root : s._roots) out.push_back(root.get());
  }
  // The persistent scene comes last, so name, tag and type searches that return the first match
  // prefer objects of loaded scenes.
  for (auto& root : scenes.persistentScene()._roots) out.push_back(root.get());
  return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  std::string_view first = nameOrPath.substr(0, nameOrPath.find('/'));
  bool isPath = first.size() != nameOrPath.size();
  for (GameObject* root : AllRootObjects()) {
    if (isPath) {
      if (root->name != first || !root->_activeInHierarchy) continue;
      // For "A/B/C" the root is matched against "A" and its transform searches for "B/C". On a
      // miss the loop goes on, as another root may share the name.
      Transform* t = root->_transform.Find(nameOrPath.substr(first.size() + 1));
      if (t && t->gameObject()._activeInHierarchy) return &t->gameObject();
      continue;
    }
    // Depth-first search for an active object of that name.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skips the whole subtree, since nothing below an inactive object is active in the
      // hierarchy.
      if (!o->_activeInHierarchy) continue;
      if (o->name == nameOrPath) return o;
      // Pushed in reverse so that the first child is popped, and searched, first.
      for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
  }
  return nullptr;
}

static void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.tag == tag) out.push_back(&o);
  for (int i = 0; i < o.transform().childCount(); ++i)
    CollectTagged(o.transform().GetChild(i)->gameObject(), tag, out);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : AllRootObjects()) CollectTagged(*root, tag, out);
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->_destroyQueued) return;
  Engine::Get().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->_destroyQueued) return;
  Engine::Get().QueueDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->_parent) {
    Debug::LogError("DontDestroyOnLoad only works for root objects: " + object->name);
    return;
  }
  Scene& persistent = Engine::Get().scenes().persistentScene();
  if (object->_scene == &persistent) return;
  // The local pointer is the object's only owner between the two calls. The refresh afterwards
  // matters because the active state now depends on the persistent scene.
  auto self = object->DetachFromOwner();
  object->AttachTo(&persistent, nullptr, std::move(self));
  object->RefreshActive();
}

}  // namespace engine
