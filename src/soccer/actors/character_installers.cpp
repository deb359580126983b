#include "soccer/actors/character_installers.h"

#include "platform/di/container.h"
#include "soccer/actors/player_control.h"
#include "soccer/actors/service_locators.h"

namespace game {
namespace {

// Player side and opponents are built alike: a "Controls" object for the body's controls, the body
// itself on the root object, and the controls under "Controls".
void InstallCharacter(engine::di::Container& container) {
  engine::GameObject& root = *container.contextObject();
  engine::GameObject* controls = engine::GameObject::Create("Controls", &root.transform());
  container.BindNewComponentOn<PlayerControl, IPlayerControl>(root);
  container.BindNewComponentOnNewObject<ServiceLocators, IServiceLocators>("ServiceLocators",
                                                                           &controls->transform());
}

}  // namespace

void PlayerMonoInstaller::InstallBindings(engine::di::Container& container) {
  InstallCharacter(container);
}

void NPCMonoInstaller::InstallBindings(engine::di::Container& container) {
  InstallCharacter(container);
}

}  // namespace game
