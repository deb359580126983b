#pragma once
// PlayersManager: the combat scene's register of characters. This is the start of the class: the
// two lists, the selection and the static accessor; registration and its events come with the
// characters.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class IPlayerControl;

class PlayersManager : public engine::Component {
 public:
  // The cached instance, or the combat scene's PlayersManager when the cached one is gone.
  static PlayersManager* Instance();

  std::vector<IPlayerControl*> mainPlayer;  // the player's side, in registration order
  std::vector<IPlayerControl*> enemies;     // the opponents, in registration order
  IPlayerControl* selectedPlayer = nullptr;

 private:
  static engine::Handle<PlayersManager> _instance;
};

}  // namespace game
