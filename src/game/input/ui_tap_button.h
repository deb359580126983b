#pragma once
// UITapButton: the full-screen tap area of the in-game interface. A press while play runs and the
// ball has a carrier selects the first other footballer of the player's side; the carrier then
// passes to it. The area is live from combatStarts until combatEnds, the start of a strike or an
// opponent taking the ball.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_events.h"

namespace game {

class ICombatPhase;
class SoccerController;
class PlayersManager;
class ISoccerBall;

class UITapButton : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  bool enable = false;  // presses are honoured only while true

  void OnPointerDown();
  void OnPointerDown(const engine::ui::PointerEventData&) override { OnPointerDown(); }

  void Inject(engine::di::Container& container) override;
  void OnEnable() override;
  void OnFirstFrame() override;

 private:
  // Listens to the ball once the level has handed it to the match rules.
  void WatchBall();

  // The combat controller belongs to the combat scene, which may be unloaded before this interface.
  engine::Handle<ICombatPhase> _combatController;
  engine::Handle<SoccerController> _soccerController;
  PlayersManager* _playersManager = nullptr;
  engine::Handle<ISoccerBall> _watchedBall;
  // The rules and the ball belong to other scenes: either side may go first.
  engine::Subscription _strikeStarted, _npcOwner;
};

}  // namespace game
