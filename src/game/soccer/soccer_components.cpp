/*
 * Maps the soccer components to their names in scene and template data, with a reader for those
 * that have settings. Most readers copy fields straight across; the controller's turns file paths
 * into loaded materials.
 */
#include "game/soccer/soccer_components.h"

#include <string>
#include <vector>

#include "game/soccer/net_goal_collider.h"
#include "game/soccer/power_bar.h"
#include "game/soccer/soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/ui/slider.h"

namespace game {

void RegisterSoccerComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoccerController>("SoccerController", [](engine::FieldReader& f, SoccerController& c) {
    std::vector<std::string> paths;  // material files, e.g. "Materials/Defender.material"
    f.Field("_materials", paths);
    for (const std::string& path : paths) {
      try {
        // The list has to be filled before the controller's OnCreate, which records one starting
        // colour per entry.
        c._materials.push_back(engine::Material::Load(engine::Engine::Get().AssetPath(path)));
      } catch (const std::exception& e) {
        // A load error is reported against the field with the loader's message, so the faulty
        // entry can be traced.
        f.Fail("_materials", e.what());
      }
    }
  });
  registry.Register<SoccerBall>("SoccerBall", [](engine::FieldReader& f, SoccerBall& c) {
    f.Field("muteSound", c.muteSound);
    f.Field("strikesClip", c.strikesClip);
    f.Field("passClip", c.passClip);
    f.Field("YDelta", c.YDelta);
  });
  // Registered without a reader: its opening comes from the object's box collider and transform.
  registry.Register<NetGoalCollider>("NetGoalCollider");
  registry.Register<PowerBar>("PowerBar", [](engine::FieldReader& f, PowerBar& c) {
    f.Field("slider", c.slider);
    f.Field("ui", c.ui);
  });
}

}  // namespace game
