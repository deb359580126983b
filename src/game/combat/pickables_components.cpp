/*
 * Makes the pick-up, physical behaviour and sandbox components known to the registry under the
 * names data files use. One public function calls three file-local ones, one for each group. The
 * readers take settings and object references; timers, speeds and other running state are left out
 * because the components set them themselves.
 */
#include "game/combat/pickables_components.h"

#include "game/combat/pick_ups_sandbox_spawner.h"
#include "game/combat/pickables.h"
#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/physics/box_collider.h"

namespace game {

namespace {

using engine::FieldReader;

void RegisterPickUps(engine::ComponentRegistry& registry) {
  registry.Register<PickableResource>("PickableResource", [](FieldReader& f, PickableResource& c) {
    f.Field("value", c.value);
    f.Field("attributeName", c.attributeName);
    f.Field("destroyEffect", c.destroyEffect);
    f.Field("pickingEffect", c.pickingEffect);
    f.Field("mesh", c.mesh);
    // The object removed on pick-up, provided it is a pool member.
    f.Field("physicsShell", c.physicsShell);
    f.Field("destroy", c.destroy);
  });
  // speed, gravity and timeFromStart are not read, since Reset clears them on the first frame.
  registry.Register<PickableGravity>("PickableGravity", [](FieldReader& f, PickableGravity& c) {
    f.Field("distanceForGravity", c.distanceForGravity);
    f.Field("delayBeforeGravity", c.delayBeforeGravity);
    // Without a target the object stays still; PickUpsSandboxSpawner sets it on the copies it
    // makes.
    f.Field("target", c.target);
  });
}

void RegisterPhysicalBehaviours(engine::ComponentRegistry& registry) {
  // The body is not read: OnEnable looks it up on the same object.
  registry.Register<GravityScale>(
      "GravityScale", [](FieldReader& f, GravityScale& c) { f.Field("gravityScale", c.gravityScale); });
  registry.Register<DestroyMe>("DestroyMe", [](FieldReader& f, DestroyMe& c) {
    // Seconds since the last enable, not since the object was created.
    f.Field("deathtimer", c.deathtimer);
    f.Field("restoreScale", c.restoreScale);
  });
  registry.Register<AfterDeathEmitter>("AfterDeathEmitter", [](FieldReader& f, AfterDeathEmitter& c) {
    f.Field("obj", c.obj);
    f.Field("n", c.n);
    f.Field("force", c.force);
    f.Field("selfIgnore", c.selfIgnore);
  });
  registry.Register<MoveRandomlyInCollider>("MoveRandomlyInCollider",
                                            [](FieldReader& f, MoveRandomlyInCollider& c) {
                                              // Used when useSmoothDamp is off; smoothTime takes
                                              // its place when it is on.
                                              f.Field("speed", c.speed);
                                              // Needed for wandering: without a box, moveEnabled
                                              // falls back to bobbing, or to standing still if
                                              // that is off too.
                                              f.Field("boxCollider", c.boxCollider);
                                              f.Field("targetReachedDelta", c.targetReachedDelta);
                                              f.Field("moveEnabled", c.moveEnabled);
                                              f.Field("useSmoothDamp", c.useSmoothDamp);
                                              f.Field("smoothTime", c.smoothTime);
                                              f.Field("idleMovementEnabled", c.idleMovementEnabled);
                                              // Applies to smoothed movement while moveEnabled is
                                              // off.
                                              f.Field("idleMovementMaxSpeed", c.idleMovementMaxSpeed);
                                              // The distance of each new target above or below the
                                              // current position, not the height of the whole
                                              // swing.
                                              f.Field("idleMovementPositionY", c.idleMovementPositionY);
                                            });
}

void RegisterPickUpsSandbox(engine::ComponentRegistry& registry) {
  registry.Register<PickUpsSandboxSpawner>("PickUpsSandboxSpawner",
                                           [](FieldReader& f, PickUpsSandboxSpawner& c) {
                                             f.Field("templates", c.templates);
                                             // The number of points sets how many copies are made;
                                             // templates repeat as needed.
                                             f.Field("points", c.points);
                                             f.Field("target", c.target);
                                           });
}

}  // namespace

// The group functions cannot be reached from other files, so a new group has to be called here to
// be registered.
void RegisterPickableComponents(engine::ComponentRegistry& registry) {
  RegisterPickUps(registry);
  RegisterPhysicalBehaviours(registry);
  RegisterPickUpsSandbox(registry);
}

}  // namespace game
