/*
 * Enabled lights and environments list themselves with the render system as raw pointers, and
 * disabling takes them out again, skipping that step when TryGet finds no system.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/render/render_system.h"

namespace engine {

void Light::OnEnable() {
  RenderSystem::Get().lights.push_back(this);
}
void Light::OnDisable() {
  if (RenderSystem* r = RenderSystem::TryGet()) std::erase(r->lights, this);
}
void Environment::OnEnable() {
  RenderSystem::Get().environments.push_back(this);
}
void Environment::OnDisable() {
  if (RenderSystem* r = RenderSystem::TryGet()) std::erase(r->environments, this);
}

}  // namespace engine
