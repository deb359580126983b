#pragma once
// The pass: the carrier lobs the ball towards the selected team-mate's carry point with a kick of
// fixed strength and runs on without it 0.5 s of game time later. PassActionLeft and
// PassActionRight differ only in the animation and the reason text.
#include "game/actors/actor_action.h"
#include "game/actors/state_factory.h"
#include "platform/core/handle.h"

namespace game {

class SoccerController;
class PlayersManager;
class IGameDataControl;
class ISoccerBall;

class PassAction : public ActorAction {
 public:
  static constexpr float kForce = 3.0f;     // a pass for the ball (5 or less)
  static constexpr float kLift = 0.5f;      // added upwards to the direction: a lob
  static constexpr float kDuration = 0.5f;  // game seconds until the passer runs on

  float t = 0.0f;  // game time since the kick

  void Inject(engine::di::Container& container) override;

 protected:
  // Plays the animation trigger and lobs the ball to the selected team-mate.
  void Lob(const char* trigger);
  // True once the pass is over; the passer then meets the ball again.
  bool Advance();

  SoccerController* _soccerController = nullptr;
  PlayersManager* _playersManager = nullptr;
  IGameDataControl* _gameDataControl = nullptr;
  engine::Handle<ISoccerBall> _soccerBall;  // empty once the level is unloaded
};

class PassActionLeft : public PassAction {
 public:
  using Factory = StateFactory<PassActionLeft>;
  Result OnStart() override;
  Result Tick() override;
};

class PassActionRight : public PassAction {
 public:
  using Factory = StateFactory<PassActionRight>;
  Result OnStart() override;
  Result Tick() override;
};

}  // namespace game
