#pragma once
// CameraController: the camera rig of the combat scene. A placeholder service for now, so that the
// combat scene's wiring finds it; the rig (camera target, strike zoom) fills it in.
#include "platform/core/component.h"

namespace game {

class CameraController : public engine::Component {};

}  // namespace game
