/*
 * Ties the names used in scene data to the weapon component types and lists which members are read
 * from that data. RegisterWeaponsComponents runs three groups: weapons, projectiles and the
 * sandbox driver. Each registration pairs a name with a callback that receives a FieldReader and
 * the component to fill. The projectile types and the melee attack share one reader for their
 * common members and then read their own. The quoted strings are the data format, so a C++ member
 * can be renamed freely while a changed string no longer matches existing scene data.
 */
#include "game/combat/weapons/weapons_components.h"

#include "game/combat/weapons/ability_blizzard.h"
#include "game/combat/weapons/base_projectile.h"
#include "game/combat/weapons/bow_weapon.h"
#include "game/combat/weapons/hit_box.h"
#include "game/combat/weapons/melee_attack.h"
#include "game/combat/weapons/simple_projectile_actor.h"
#include "game/combat/weapons/weapons_sandbox_timer.h"
#include "platform/core/component_registry.h"

namespace game {

namespace {

// Takes the base by reference so that the derived types below can pass themselves in. A member
// added here becomes readable for BaseProjectile, ArrowProjectile, SolidProjectile,
// SpellProjectile and MeleeAttack at once.
void ProjectileFields(engine::FieldReader& f, BaseProjectile& c) {
  f.Field("damage", c.damage);
  f.Field("energy", c.energy);
}

void RegisterWeapons(engine::ComponentRegistry& registry) {
  registry.Register<BowWeapon>("BowWeapon", [](engine::FieldReader& f, BowWeapon& c) {
    f.Field("fireTime", c.fireTime);
    f.Field("loadingTime", c.loadingTime);
    f.Field("equippTime", c.equippTime);
  });
  registry.Register<SimpleProjectileActor>("SimpleProjectileActor",
                                           [](engine::FieldReader& f, SimpleProjectileActor& c) {
                                             f.Field("spawnLocator", c.spawnLocator);
                                             f.Field("cube", c.cube);
                                             // The nested record gets its own reader p, so its
                                             // keys are looked up inside "projectile" and not
                                             // beside "cube". The inner key "projectile" is a
                                             // separate entry one level down, and it fills the
                                             // member called prefab.
                                             f.Record("projectile", [&c](engine::FieldReader& p) {
                                               p.Field("name", c.projectile.name);
                                               p.Field("projectile", c.projectile.prefab);
                                               p.Field("muzzleFlare", c.projectile.muzzleFlare);
                                               p.Field("min", c.projectile.min);
                                               p.Field("max", c.projectile.max);
                                             });
                                           });
  registry.Register<AbilityBlizzard>("AbilityBlizzard", [](engine::FieldReader& f, AbilityBlizzard& c) {
    f.Field("aimingMarker", c.aimingMarker);
    f.Field("fallingProjectile", c.fallingProjectile);
    f.Field("explosion", c.explosion);
    f.Field("launchDelayTime", c.launchDelayTime);
    f.Field("launchTime", c.launchTime);
  });
}

void RegisterProjectiles(engine::ComponentRegistry& registry) {
  registry.Register<BaseProjectile>("BaseProjectile", ProjectileFields);
  registry.Register<ArrowProjectile>("ArrowProjectile", [](engine::FieldReader& f, ArrowProjectile& c) {
    ProjectileFields(f, c);
    f.Field("dontDestroyOnHit", c.dontDestroyOnHit);
  });
  // Has no members of its own to read; the lambda just passes the object on as its base.
  registry.Register<SolidProjectile>(
      "SolidProjectile", [](engine::FieldReader& f, SolidProjectile& c) { ProjectileFields(f, c); });
  registry.Register<SpellProjectile>("SpellProjectile", [](engine::FieldReader& f, SpellProjectile& c) {
    ProjectileFields(f, c);
    f.Field("forceVector", c.forceVector);
    f.Field("externalForce", c.externalForce);
  });
  // Counts as a projectile here, so a melee attack takes damage and energy from the data as well
  // as its lifetime.
  registry.Register<MeleeAttack>("MeleeAttack", [](engine::FieldReader& f, MeleeAttack& c) {
    ProjectileFields(f, c);
    f.Field("lifeTime", c.lifeTime);
  });
  // Does not go through ProjectileFields, so damage and energy are not read for a hit box.
  registry.Register<HitBox>("HitBox", [](engine::FieldReader& f, HitBox& c) {
    f.Field("angle", c.angle);
    f.Field("step", c.step);
    f.Field("r", c.r);
    f.Field("height", c.height);
  });
}

void RegisterWeaponsSandbox(engine::ComponentRegistry& registry) {
  // The four pointers may stay null: OnUpdate skips an action whose reference is missing, and the
  // blizzard needs both its object and its place. The elapsed time and round counter are running
  // state and are not read.
  registry.Register<WeaponsSandboxTimer>("WeaponsSandboxTimer",
                                         [](engine::FieldReader& f, WeaponsSandboxTimer& c) {
                                           f.Field("interval", c.interval);
                                           f.Field("bow", c.bow);
                                           f.Field("swingAt", c.swingAt);
                                           f.Field("swingRadius", c.swingRadius);
                                           f.Field("swingAngle", c.swingAngle);
                                           f.Field("swingLifetime", c.swingLifetime);
                                           f.Field("blizzard", c.blizzard);
                                           f.Field("blizzardAt", c.blizzardAt);
                                         });
}

}  // namespace

// The group functions have internal linkage, so a new group takes effect only once it is called
// from here.
void RegisterWeaponsComponents(engine::ComponentRegistry& registry) {
  RegisterWeapons(registry);
  RegisterProjectiles(registry);
  RegisterWeaponsSandbox(registry);
}

}  // namespace game
