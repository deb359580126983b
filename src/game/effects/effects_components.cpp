/*
 * Ties the names of the decorative effects to their component types and lists the members each one
 * reads from scene data. RegisterEffectsComponents runs four groups in turn, and each callback
 * copies named fields into the component it is given. Most entries are plain field lists; the
 * flock also loads a behaviour asset while its fields are being read. Types without readable
 * members are registered by name alone.
 */
#include "game/effects/effects_components.h"

#include <string>

#include "game/effects/decorations.h"
#include "game/effects/flock.h"
#include "game/effects/flock_agent.h"
#include "game/effects/lightsaber.h"
#include "game/effects/lightsaber_trail.h"
#include "game/effects/pitch_pattern.h"
#include "game/effects/procedural_cylinder.h"
#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"

namespace game {

namespace {

void RegisterFlocking(engine::ComponentRegistry& registry) {
  registry.Register<FlockAgent>("FlockAgent",
                                [](engine::FieldReader& f, FlockAgent& c) { f.Field("mesh", c.mesh); });
  registry.Register<Flock>("Flock", [](engine::FieldReader& f, Flock& c) {
    f.Field("agentPrefab", c.agentPrefab);
    // The scene gives the behaviour as an asset path, not as inline data. FlockBehavior::Load then
    // picks the concrete class from the "type" inside that asset.
    std::string behavior;
    f.AssetPath("behavior", behavior);
    // An empty path leaves the flock without a behaviour, and Flock::Step then returns before
    // moving anything.
    if (!behavior.empty()) {
      try {
        c.behavior = FlockBehavior::Load(behavior);
      } catch (const engine::SceneError& e) {
        // Reports a broken behaviour asset under this flock's own field, so the message leads back
        // to the scene entry that named it.
        f.Fail("behavior", e.what());
      }
    }
    f.Field("startingCount", c.startingCount);
    f.Field("driveFactor", c.driveFactor);
    f.Field("maxSpeed", c.maxSpeed);
    f.Field("neighborRadius", c.neighborRadius);
    // A fraction of neighborRadius, not a distance: 0.5 with a radius of 1.5 makes agents avoid
    // each other within 0.75. The squared values are not read, because Flock::OnFirstFrame derives
    // them from these fields.
    f.Field("avoidanceRadiusMultiplayer", c.avoidanceRadiusMultiplayer);
  });
}

void RegisterProceduralMeshes(engine::ComponentRegistry& registry) {
  registry.Register<ProceduralCylinder>("ProceduralCylinder",
                                        [](engine::FieldReader& f, ProceduralCylinder& c) {
                                          f.Field("radialSegments", c.radialSegments);
                                          f.Field("heightSegments", c.heightSegments);
                                          f.Field("rebuildOnCreate", c.rebuildOnCreate);
                                        });
}

void RegisterLightsabers(engine::ComponentRegistry& registry) {
  registry.Register<LightsaberTrail>("LightsaberTrail", [](engine::FieldReader& f, LightsaberTrail& c) {
    f.Field("height", c.height);
    f.Field("time", c.time);
    f.Field("alwaysUp", c.alwaysUp);
    f.Field("minDistance", c.minDistance);
    f.Field("desiredTime", c.desiredTime);
    f.Field("startColor", c.startColor);
    f.Field("endColor", c.endColor);
  });
  registry.Register<LightsaberTrailController>("LightsaberTrailController");
  registry.Register<Lightsaber>("Lightsaber", [](engine::FieldReader& f, Lightsaber& c) {
    // The data key is "blades" although the member is bladeObjects.
    f.Field("blades", c.bladeObjects);
    f.Field("bladeExtendSpeed", c.bladeExtendSpeed);
    f.Field("saberActive", c.saberActive);
    f.Field("bladeColor", c.bladeColor);
  });
}

void RegisterDecorations(engine::ComponentRegistry& registry) {
  // laidOut has no key in the data; it is handed to Copies as a member pointer, apart from the
  // fields read above.
  registry
      .Register<PitchPattern>("PitchPattern",
                              [](engine::FieldReader& f, PitchPattern& c) {
                                f.Field("center", c.center);
                                f.Field("area", c.area);
                                f.Field("tile", c.tile);
                                f.Field("colorA", c.colorA);
                                f.Field("colorB", c.colorB);
                                f.Field("tileName", c.tileName);
                              })
      .Copies(&PitchPattern::laidOut);
  registry.Register<ConfettiWinObject>("ConfettiWinObject", [](engine::FieldReader& f, ConfettiWinObject& c) {
    f.Field("confetti", c.confetti);
  });
  // The pivot may be left out, in which case SpinPivot::OnUpdate leaves the object where it is.
  registry.Register<SpinPivot>("SpinPivot", [](engine::FieldReader& f, SpinPivot& c) {
    f.Field("spinXYZ", c.spinXYZ);
    f.Field("speed", c.speed);
    f.Field("pivot", c.pivot);
  });
  // Its speed is a compile-time constant, so there is nothing to read.
  registry.Register<RotateCube>("RotateCube");
  registry.Register<JumpShot>("JumpShot", [](engine::FieldReader& f, JumpShot& c) {
    f.Field("energe", c.energe);
    f.Field("shotFX", c.shotFX);
    f.Field("startPosition", c.startPosition);
  });
  // startPosition is optional, since JumpSlash falls back to the component's own transform;
  // without slashTemplate it creates nothing.
  registry.Register<JumpSlashVFX>("JumpSlashVFX", [](engine::FieldReader& f, JumpSlashVFX& c) {
    f.Field("slashTemplate", c.slashTemplate);
    f.Field("startPosition", c.startPosition);
  });
  // An empty type: the registration lets scene data attach it as a marker.
  registry.Register<VFXBoxerGloves>("VFXBoxerGloves");
}

}  // namespace

void RegisterEffectsComponents(engine::ComponentRegistry& registry) {
  RegisterFlocking(registry);
  RegisterProceduralMeshes(registry);
  RegisterLightsabers(registry);
  RegisterDecorations(registry);
}

}  // namespace game
