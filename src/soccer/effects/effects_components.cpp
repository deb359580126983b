/*
 * Registers the flock and cylinder components by name, each with a reader that copies serialized
 * fields into the component. Agents and flocks are registered separately, since each has its own
 * fields.
 */
#include "soccer/effects/effects_components.h"

#include "platform/core/component_registry.h"
#include "soccer/effects/flock.h"
#include "soccer/effects/flock_agent.h"
#include "soccer/effects/procedural_cylinder.h"

namespace game {

void RegisterEffectsComponents(engine::ComponentRegistry& registry) {
  registry.Register<FlockAgent>("FlockAgent",
                                [](engine::FieldReader& f, FlockAgent& c) { f.Field("mesh", c.mesh); });
  registry.Register<Flock>("Flock", [](engine::FieldReader& f, Flock& c) {
    // The string is the key looked up in the data and the second argument the member that receives
    // it, so renaming a member is free while changing a key also means changing the data.
    f.Field("agentPrefab", c.agentPrefab);
    f.Field("startingCount", c.startingCount);
    f.Field("driveFactor", c.driveFactor);
    f.Field("maxSpeed", c.maxSpeed);
    f.Field("neighborRadius", c.neighborRadius);
    f.Field("avoidanceRadiusMultiplayer", c.avoidanceRadiusMultiplayer);
  });
  registry.Register<ProceduralCylinder>("ProceduralCylinder",
                                        [](engine::FieldReader& f, ProceduralCylinder& c) {
                                          f.Field("radialSegments", c.radialSegments);
                                          f.Field("heightSegments", c.heightSegments);
                                        });
}

}  // namespace game
