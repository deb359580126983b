#pragma once
// HUDView: a character's overhead display: it follows the character's "HUDLocator" on screen, carries
// its health bar (in its team's shirt colour, out of sight until health changes) and, for the
// selected footballer of the player's side, the selection marker until the attack turns into a
// shot. It disappears when its character dies. Placement is done by the engine's world follower on the same
// object, which projects after the cameras have moved and places in canvas units at any scale.
//
// HUDEmoji: a speech bubble with a face shown for a while (real time) above the character.
#include <memory>
#include <string>

#include "game/actors/i_overhead_view.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Routine;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class HealthBarPanel;
class HUDEmoji;
class PlayersManager;
class SoccerController;

class HUDView : public engine::Component, public IOverheadView {
 public:
  engine::GameObject* targetCanvas = nullptr;
  IPlayerControl* playerControl = nullptr;
  IActor* playerActor = nullptr;
  HealthBarPanel* healthBarPanel = nullptr;
  HUDEmoji* hudEmoji = nullptr;
  engine::GameObject* hudPointer = nullptr;
  engine::Transform* hudLocator = nullptr;

  void SetCharacter(IPlayerControl* character, IActor* actor, engine::GameObject* canvas) override;
  // Through a canvas group on the display: its bar, marker and bubble fade together.
  void SetAlpha(float alpha) override;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  void SelectionChanged(IPlayerControl* selected);
  void PlayerDied(IPlayerControl* character);

 private:
  void OnShot();
  void TintHealthBar();

  engine::Handle<PlayersManager> _players;
  engine::Handle<SoccerController> _rules;
  engine::Subscription _selection, _shot;
  bool _shotBegun = false;
};

class HUDEmoji : public engine::Component {
 public:
  static constexpr float kShowDelay = 0.2f;
  engine::GameObject* _hudObject = nullptr;
  engine::ui::Image* _image = nullptr;
  std::string _angry, _confounded, _dizzy, _openMouth, _tearsOfJoy, _slightlySmile, _smileWithSunglasses;
  IActor* _playerActor = nullptr;
  IPlayerControl* _playerControl = nullptr;

  void Show();
  void Hide();
  void ShowWithTimer(float time);
  void TearsOfJoy(float time) { Face(_tearsOfJoy, time); }
  void Angry(float time) { Face(_angry, time); }
  void OpenMouth(float time) { Face(_openMouth, time); }
  void Confouded(float time) { Face(_confounded, time); }
  void SmileWithSunglasses(float time) { Face(_smileWithSunglasses, time); }

 private:
  void Face(const std::string& sprite, float time);
  engine::Routine Timer(float time);
};

}  // namespace game
