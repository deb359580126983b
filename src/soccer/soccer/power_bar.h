#pragma once
// PowerBar: the shot's power display of the combat scene. A placeholder service for now, so that the
// combat scene's wiring finds it; the shot fills it in.
#include "platform/core/component.h"

namespace game {

class PowerBar : public engine::Component {};

}  // namespace game
