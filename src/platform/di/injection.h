#pragma once
// How components get their services: before a component's creation-time hook the engine calls its
// Inject(container) with the container of its scope, the nearest of:
//   1. a sub-container on the object or one of its parents (GameObject::container),
//   2. the container of the object's scene (built by a SceneContext when the scene starts),
//   3. the engine's root (application) container.
namespace engine {
class Component;
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::di {

class Container;

Container& ContainerFor(GameObject& object);
void InjectComponent(Component& component);
// Builds the scene's container from its SceneContext (if it has one) before anything starts.
void PrepareSceneContext(Scene& scene);
// Builds the sub-containers of GameObjectContexts in a copied template before it starts.
void PrepareObjectContexts(GameObject& root);

// Gives the engine its service injection with a fresh root container; call once after making it.
void InstallInjection(Engine& engine);

}  // namespace engine::di
