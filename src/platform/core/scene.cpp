/*
 * Holds a scene's root objects and its injection container, and lends out plain pointers to the
 * roots.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}

Scene::~Scene() {
  // Roots go first, so objects being destroyed can still reach the scene's container.
  _roots.clear();
  _container.reset();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (auto& r : _roots) out.push_back(r.get());
  return out;
}

void Scene::SetContainer(std::shared_ptr<di::Container> container) {
  _container = std::move(container);
}

}  // namespace engine
