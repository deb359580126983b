#pragma once
// InputManager: the touch input hub of the combat scene, and UIAimDrag, the aiming drag of the
// shot. Placeholders for now, so that the combat scene's wiring finds them; the input fills them in.
#include "platform/core/component.h"

namespace game {

class InputManager : public engine::Component {};
class UIAimDrag : public engine::Component {};

}  // namespace game
