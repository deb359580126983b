#pragma once
// CharacterContainer: the description a character is built from (a component on a description
// template). Its fields (models, skins, attribute and collision models) come with the characters.
#include "platform/core/component.h"

namespace game {

class CharacterContainer : public engine::Component {};

}  // namespace game
