#pragma once
// INodePlugsIn: a marker component for objects of a spawn tree that other nodes plug into; it has
// no behaviour.
#include "platform/core/component.h"

namespace game {

class INodePlugsIn : public engine::Component {};

}  // namespace game
