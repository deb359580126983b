/*
 * Builds a tree of service containers and decides which one serves a given object. Installing the
 * injection gives the engine a root container; preparing a scene hangs a scene container below it
 * or below another scene's, and object contexts hang sub-containers below those. Injection looks
 * the scope up from the object's side, through its parents, its scene and then the root. A new
 * container is attached to its scene or object before its installers run, so a lookup made during
 * installation already finds it.
 */
#include "platform/di/injection.h"
#include "platform/core/injector.h"

#include <stdexcept>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/injection_hold.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_name.h"
#include "platform/di/container.h"
#include "platform/di/factory.h"
#include "platform/di/installer.h"

namespace engine::di {

Container::~Container() = default;

void Container::ThrowUnresolved(const std::type_info& type) {
  throw ResolveError("Unable to resolve " + TypeName(type));
}

void Container::SetScene(Scene* scene) {
  _scene = Handle<Scene>(scene);
}
std::vector<GameObject*> Container::RootObjects(const Scene& scene) {
  return scene.GetRootGameObjects();
}

Scene* Container::scene() const {
  // The nearest scene on the way up wins, so a sub-container without a scene of its own reports
  // its parent's; null means that no container in the chain has one.
  for (const Container* c = this; c; c = c->_parent)
    if (Scene* s = c->_scene.get()) return s;
  return nullptr;
}

GameObject* Container::NewObject(const std::string& name, Transform* parent) {
  if (!parent) {
    // Only this container's own context object serves as a default parent; those of outer
    // containers are not consulted.
    if (GameObject* context = _contextObject.get()) parent = &context->transform();
  }
  GameObject* object;
  if (parent) {
    object = GameObject::Create(name, parent);
  } else if (Scene* s = scene()) {
    object = GameObject::CreateInScene(name, *s);
  } else {
    object = GameObject::CreateInScene(name, Engine::Get().scenes().persistentScene());
  }
  // The object can land in another scope, for instance under a parent that has a different
  // container. Pinning this container on it then makes its components resolve here; an object
  // already in scope stays unmarked.
  if (InjectionTarget(*object) != this) object->container = this;
  return object;
}

Container* Container::InjectionTarget(GameObject& object) {
  return &ContainerFor(object);
}

Container& ContainerFor(GameObject& object) {
  for (GameObject* o = &object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (o->container) return *o->container;
  if (Scene* s = object.scene())
    if (s->container()) return *s->container();
  return Engine::Get().rootContainer();
}

void InjectComponent(Component& component) {
  component.Inject(ContainerFor(component.gameObject()));
}

void SceneContext::Install(Container& container) {
  for (MonoInstaller* installer : gameObject().GetComponents<MonoInstaller>())
    installer->InstallBindings(container);
}

void PrepareSceneContext(Scene& scene) {
  SceneContext* context = nullptr;
  for (GameObject* root : scene.GetRootGameObjects())
    if ((context = root->GetComponentInChildren<SceneContext>(true))) break;
  if (!context) return;
  Container* parent = &Engine::Get().rootContainer();
  if (!context->parentScene.empty()) {
    Scene* above = Engine::Get().scenes().GetSceneByName(context->parentScene);
    // The parent scene has to be prepared first. Without its container this scene would miss the
    // services it asks for, so that is an error and not a fallback to the root.
    if (!above || !above->container())
      throw std::runtime_error(scene.path() + ": SceneContext: parentScene '" + context->parentScene +
                               "' is not a loaded scene with a scope");
    parent = above->container();
  }
  auto container = std::make_shared<Container>(parent);
  container->SetScene(&scene);
  // Taken before the move: moving the shared_ptr hands over ownership and leaves the container at
  // the same address.
  Container& ref = *container;
  scene.SetContainer(std::move(container));
  context->Install(ref);
}

GameObjectContext::~GameObjectContext() = default;

Container& GameObjectContext::Create(Container& scope, GameObject& object,
                                     const std::function<void(Container&)>& installer) {
  InjectionHold hold;  // the scope installs whole before anything in it gets its services
  GameObjectContext* context = object.GetComponent<GameObjectContext>();
  if (!context) context = object.AddComponent<GameObjectContext>();
  context->_container = std::make_unique<Container>(&scope);
  context->_container->SetContextObject(&object);
  object.container = context->_container.get();
  // Calling an empty std::function would throw. The passed installer runs before the installer
  // components, which therefore find its bindings in place.
  if (installer) installer(*context->_container);
  context->RunMonoInstallers();
  return *context->_container;
}

Container& NewSubContainerObject(Container& scope, const std::string& objectName,
                                 const std::string& groupName,
                                 const std::function<void(Container&)>& installer) {
  GameObject* group = nullptr;
  if (Scene* s = scope.scene()) {
    // There is no early exit, so of several roots with this name the last one becomes the group.
    for (GameObject* root : s->GetRootGameObjects())
      if (root->name == groupName) group = root;
    if (!group) group = GameObject::CreateInScene(groupName, *s);
  } else {
    group = GameObject::Find(groupName);
    if (!group) group = GameObject::Create(groupName);
  }
  GameObject* object = GameObject::Create(objectName, &group->transform());
  object->SetActive(false);  // a pool activates it when it spawns
  return GameObjectContext::Create(scope, *object, installer);
}

void GameObjectContext::Prepare(Container& scope) {
  InjectionHold hold;
  _container = std::make_unique<Container>(&scope);
  _container->SetContextObject(&gameObject());
  gameObject().container = _container.get();
  RunMonoInstallers();
}

void GameObjectContext::RunMonoInstallers() {
  for (MonoInstaller* mono : gameObject().GetComponents<MonoInstaller>()) mono->InstallBindings(*_container);
}

void PrepareObjectContexts(GameObject& root) {
  for (GameObjectContext* context : root.GetComponentsInChildren<GameObjectContext>(true)) {
    if (context->container()) continue;
    GameObject& o = context->gameObject();
    // The search starts at the parent, since the new container needs an outer scope to hang from.
    // A nested context gets the enclosing one's container if that was prepared earlier in this
    // loop.
    Container* scope = &Engine::Get().rootContainer();
    if (Transform* p = o.transform().parent())
      scope = &ContainerFor(p->gameObject());
    else if (o.scene() && o.scene()->container())
      scope = o.scene()->container();
    context->Prepare(*scope);
  }
}

namespace {

class Injection final : public IInjector {
 public:
  Container& Root() override { return _root; }
  void Inject(Component& component) override { InjectComponent(component); }
  void PrepareScene(Scene& scene) override { PrepareSceneContext(scene); }
  void PrepareCopy(GameObject& root) override { PrepareObjectContexts(root); }

 private:
  // The null parent is where the climb in Container::scene ends.
  Container _root{nullptr};
};

}  // namespace

void InstallInjection(Engine& engine) {
  engine.SetInjector(std::make_unique<Injection>());
}

}  // namespace engine::di
