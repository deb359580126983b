#pragma once
// GameSkinMesh: marks one skin model in a character description's skin list; id is the shop's
// skin id, matched against the saved idSkinItem.
#include "platform/core/component.h"

namespace game {

class GameSkinMesh : public engine::Component {
 public:
  int id = 0;
};

}  // namespace game
