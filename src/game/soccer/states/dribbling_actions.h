#pragma once
// The actions with which a footballer of the user's side waits, runs up the pitch, takes the ball
// and runs with it, and the one with which it runs out and stops after an opponent took the ball.
//
//   IdleAction               waits; takes a ball at its feet; runs up the pitch when play begins
//   IdleWithBallAction       waits with the ball; runs with it when play begins
//   JogForwardAction         runs up the pitch; takes a free ball that comes within reach
//   JogForwardWithBallAction runs with the ball; passes when another team-mate is selected
//   RunToStopAction          coasts on and slows to a stop (never left)
//
// Forward is world +z: the move vector (0, 1).
#include <memory>

#include "game/actors/actor_action.h"
#include "game/actors/state_factory.h"
#include "platform/core/subscription.h"

namespace engine {
class Tween;
}

namespace game {

class ICombatPhase;
class SoccerController;
class PlayersManager;

class IdleAction : public ActorAction {
 public:
  using Factory = StateFactory<IdleAction>;

  bool tap = false;      // play has begun
  bool getBall = false;  // the ball was at this character's feet and is its own now

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  ICombatPhase* _combatController = nullptr;
  PlayersManager* _playersManager = nullptr;
};

class IdleWithBallAction : public ActorAction {
 public:
  using Factory = StateFactory<IdleWithBallAction>;

  bool tap = false;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  ICombatPhase* _combatController = nullptr;
};

class JogForwardAction : public ActorAction {
 public:
  using Factory = StateFactory<JogForwardAction>;

  bool passRecieved = false;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;

 private:
  SoccerController* _soccerController = nullptr;
};

class JogForwardWithBallAction : public ActorAction {
 public:
  using Factory = StateFactory<JogForwardWithBallAction>;

  bool passLeft = false;
  bool passRight = false;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  SoccerController* _soccerController = nullptr;
  PlayersManager* _playersManager = nullptr;
};

class RunToStopAction : public ActorAction {
 public:
  using Factory = StateFactory<RunToStopAction>;

  // Longest wait before the slow-down starts, and how long the speed takes to reach 0 (real time).
  static constexpr float kMaxDelay = 1.5f;
  static constexpr float kSlowDownSeconds = 1.0f;

  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  std::shared_ptr<engine::Tween> _slowDown;
};

}  // namespace game
