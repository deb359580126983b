/*
 * Fills the combat scene's container in two stages: first the services that already exist as scene
 * objects, then the pools and the factories that draw from them. The container owns the pools, the
 * factories and the ball owner, while the scene services remain scene components. Each pool builds
 * its items through a sub-container set up by the installer function passed to it.
 */
#include "game/flow/combat_mono_installer.h"

#include <memory>

#include "game/actors/actor.h"
#include "game/actors/actor_installers.h"
#include "game/actors/i_overhead_displays.h"
#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/camera/camera_controller.h"
#include "game/flow/character_installers.h"
#include "game/flow/combat_controller.h"
#include "game/flow/composition_root.h"
#include "game/flow/time_control.h"
#include "game/input/input_manager.h"
#include "game/input/ui_aim_drag.h"
#include "game/soccer/match_ball_owner.h"
#include "game/soccer/match_ports.h"
#include "game/soccer/power_bar.h"
#include "game/soccer/soccer_controller.h"
#include "platform/di/factory.h"

namespace game {

using engine::di::Container;
using engine::di::SubContainerBuilder;

// The container must belong to a scene, since the lookups below search that scene.
void CombatMonoInstaller::InstallBindings(Container& container) {
  engine::Scene& scene = *container.scene();

  // Scene services, found among the combat scene's objects. A missing one leaves its binding out;
  // whoever needs it fails when it first uses it.
  container.BindFromScene<PlayersManager>(scene);
  // The first type is the component to look for and the others are the types it is bound under.
  // CombatController is repeated so that it can be resolved by its own class, as CompositionRoot
  // does, as well as by ICombatPhase.
  container.BindFromScene<CombatController, CombatController, ICombatPhase>(scene);
  auto* rules = container.BindFromScene<SoccerController>(scene);
  // Must follow the SoccerController lookup, whose result it is built with.
  container.BindOwned<MatchBallOwner, IBallOwnerSource>(std::make_unique<MatchBallOwner>(rules));
  container.BindFromScene<CompositionRoot, CompositionRoot, IOverheadDisplays>(scene);
  container.BindFromScene<CameraController, CameraController, ICameraRig>(scene);
  container.BindFromScene<TimeControl, ITimeControl>(scene);
  container.BindFromScene<PowerBar>(scene);
  container.BindFromScene<InputManager>(scene);
  container.BindFromScene<UIAimDrag, UIAimDrag, IAimMarker>(scene);

  // Pooled factories. They come after the scene services so that the character built in advance
  // for the player-side pool is built in a scope that already sees them.
  auto* playerPool = container.BindOwned(std::make_unique<PlayerControlFooPool>(
      SubContainerBuilder<PlayerControl>(container, "PlayerControl", "PlayerControls",
                                         &PlayerMonoInstaller::InstallBindings),
      1));
  // The factory works on the pool bound just above, so the pool has to be created first. The
  // character factories also receive this container; the actor factories below do not.
  container.BindOwned(std::make_unique<PlayerControl::Factory>(*playerPool, &container));

  // Opponents are PlayerControl objects too, but they come from another template and installer.
  // The separate pool and factory types keep the two sides apart in one container. The final 0
  // means none is built in advance, unlike the 1 of the player side.
  auto* npcPool = container.BindOwned(
      std::make_unique<NPCFooPool>(SubContainerBuilder<PlayerControl>(container, "NPCControl", "NPCControls",
                                                                      &NPCMonoInstaller::InstallBindings),
                                   0));
  container.BindOwned(std::make_unique<PlayerControl::NPCFactory>(*npcPool, &container));

  auto* actorPool = container.BindOwned(
      std::make_unique<ActorFooPool>(SubContainerBuilder<Actor>(container, "PlayerActor", "Actors",
                                                                &PlayerActorMonoInstaller::InstallBindings),
                                     0));
  container.BindOwned(std::make_unique<Actor::Factory>(*actorPool));

  // Uses the same "Actors" name as the pool above, but with its own item type, template and
  // installer.
  auto* npcActorPool = container.BindOwned(std::make_unique<NPCActorFooPool>(
      SubContainerBuilder<NNPCActor>(container, "NPCActor", "Actors",
                                     &NPCActorMonoInstaller::InstallBindings),
      0));
  container.BindOwned(std::make_unique<NNPCActor::NPSFactory>(*npcActorPool));
}

}  // namespace game
