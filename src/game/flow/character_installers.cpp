#include "game/flow/character_installers.h"

#include "game/actors/animation_control.h"
#include "game/actors/player_control.h"
#include "game/actors/service_locators.h"
#include "game/actors/view_control.h"
#include "game/combat/attributes_control.h"
#include "game/combat/collision_control.h"
#include "game/combat/ragdoll_control.h"
#include "platform/di/container.h"

namespace game {
namespace {

// Player side and opponents are built alike: the body and its collision control on the root
// object, the other controls each on an object of its own under "Controls".
void InstallCharacter(engine::di::Container& container) {
  engine::GameObject& root = *container.contextObject();
  engine::Transform* controls = &engine::GameObject::Create("Controls", &root.transform())->transform();
  container.BindNewComponentOn<PlayerControl, IPlayerControl>(root);
  container.BindNewComponentOnNewObject<AttributesControl, IAttributesControl>("AttributesControl", controls);
  container.BindNewComponentOn<CollisionControl, ICollisionControl>(root);
  container.BindNewComponentOnNewObject<AnimationControl, IAnimationControl>("AnimationControl", controls);
  container.BindNewComponentOnNewObject<ViewControl, IViewControl>("ViewControl", controls);
  container.BindNewComponentOnNewObject<ServiceLocators, IServiceLocators>("ServiceLocators", controls);
  container.BindNewComponentOnNewObject<RagdollControl, IRagdollControl>("RagdollControl", controls);
}

}  // namespace

void PlayerMonoInstaller::InstallBindings(engine::di::Container& container) {
  InstallCharacter(container);
}

void NPCMonoInstaller::InstallBindings(engine::di::Container& container) {
  InstallCharacter(container);
}

}  // namespace game
