#include "soccer/ui/ui_components.h"

#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/ui/ui_actions.h"
#include "soccer/ui/play_button.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<PlayButton>(
      "PlayButton", [](engine::FieldReader& f, PlayButton& c) { f.Field("_audioSource", c._audioSource); });
  engine::ui::UiActions::Register<PlayButton>("PlayButton", "StartGame",
                                              [](PlayButton& c, const std::string&) { c.StartGame(); });
}

}  // namespace game
