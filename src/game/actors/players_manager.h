#pragma once
// PlayersManager: the combat scene's register of characters: the user's side (mainPlayer) and the
// opponents (enemies), in registration order, and the selected footballer of the user's side (the
// one the touch input and the camera follow). The character factories register every character;
// the selection changes when the input picks a footballer or one of them takes the ball.
//
// The first footballer registered is selected (MainPlayerSelectionChanged); opponents can never be
// selected. A character that starts dying leaves its list (a selected footballer stays selected).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class IPlayerControl;

class PlayersManager : public engine::Component {
 public:
  // The cached instance, or the combat scene's PlayersManager when the cached one is gone.
  static PlayersManager* Instance();

  std::vector<IPlayerControl*> mainPlayer;  // the player's side, in registration order
  std::vector<IPlayerControl*> enemies;     // the opponents, in registration order
  IPlayerControl* selectedPlayer = nullptr;
  int enemiesCount = 0;  // registered opponents not yet dying

  engine::Event<IPlayerControl*> EnemyDiedEvent;
  engine::Event<> AllEnemiesDiedEvent;
  engine::Event<IPlayerControl*> MainPlayerDiedEvent;
  engine::Event<> NewEnemyRegisteredEvent;  // declared for listeners; never raised
  engine::Event<IPlayerControl*> MainPlayerRegisteredEvent;
  engine::Event<IPlayerControl*> MainPlayerSelectionChanged;

  void RegisterPlayer(IPlayerControl* character);
  // Throws std::invalid_argument "<object> passing object doesn't have PlayerControl component".
  void RegisterPlayer(engine::GameObject& object);
  void RegisterEnemy(IPlayerControl* character);
  void RegisterEnemy(engine::GameObject& object);
  void ChangeSelection(IPlayerControl* character);
  int GetEnemiesCount() const { return enemiesCount; }
  bool IsMainPlayer(const IPlayerControl* character) const;

  void MainPlayerDied(IPlayerControl* character);
  void RemoveEnemyPlayer(IPlayerControl* character);

 private:
  static IPlayerControl& ControlOf(engine::GameObject& object);

  // The registered characters' dying events; they end with the manager or with the character.
  std::vector<engine::Subscription> _characterLinks;

  static engine::Handle<PlayersManager> _instance;
};

}  // namespace game
