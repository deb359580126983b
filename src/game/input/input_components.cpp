/*
 * Ties the type names used in scene files to component classes, with a reader for those that take
 * fields from the file. A field's string is the key in the file, so renaming one means changing
 * the scenes too.
 */
#include "game/input/input_components.h"

#include "game/input/eight_input.h"
#include "game/input/input_manager.h"
#include "game/input/ui_aim_drag.h"
#include "game/input/ui_tap_button.h"
#include "platform/core/component_registry.h"
#include "platform/ui/rect_transform.h"

namespace game {

void RegisterInputComponents(engine::ComponentRegistry& registry) {
  registry.Register<InputManager>("InputManager");
  registry.Register<EightInput>(
      "EightInput", [](engine::FieldReader& f, EightInput& c) { f.Field("sensitive", c.sensitive); });
  registry.Register<JoystickInput>(
      "JoystickInput", [](engine::FieldReader& f, JoystickInput& c) { f.Field("sensitive", c.sensitive); });
  registry.Register<UITapButton>("UITapButton");
  // MyRect may be left out: UIAimDrag then takes the RectTransform on its own object.
  registry.Register<UIAimDrag>("UIAimDrag", [](engine::FieldReader& f, UIAimDrag& c) {
    f.Field("ParentRT", c.ParentRT);
    f.Field("MyRect", c.MyRect);
  });
}

}  // namespace game
