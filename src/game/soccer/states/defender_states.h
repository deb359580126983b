#pragma once
// The defenders: opponents that stand until the ball comes near along the pitch, then chase it and
// take it as soon as it touches their perception sphere, even from the carrier's feet, and run off
// towards their own end with it. When a shot begins they stop and watch.
//
//   TerminatePlayerIntention  TacklePlayerBehaviour (first), NPCGoalStrikedBehaviour
//   TacklePlayerBehaviour     NPCIdleAction (first), NPCChaseTheBall, NPCJogWithBallAction
//   NPCGoalStrikedBehaviour   GoalObserveAction (first), GoalDefeatAction, GoalCelebrateAction
#include "game/actors/actor_action.h"
#include "game/actors/actor_behaviour.h"
#include "game/actors/actor_intention.h"
#include "game/actors/state_factory.h"
#include "platform/core/handle.h"
#include "platform/core/subscription.h"

namespace game {

class SoccerController;
class ISoccerBall;

class TerminatePlayerIntention : public ActorIntention {
 public:
  using Factory = StateFactory<TerminatePlayerIntention>;
  Result OnStart() override;
};

class TacklePlayerBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<TacklePlayerBehaviour>;

  bool soccerStrike = false;  // a shot has begun

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;

 private:
  SoccerController* _soccerController = nullptr;
  engine::Subscription _strike;
};

class NPCGoalStrikedBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<NPCGoalStrikedBehaviour>;
  Result OnStart() override;
  Result OnEnd() override;
};

class NPCIdleAction : public ActorAction {
 public:
  using Factory = StateFactory<NPCIdleAction>;

  static constexpr float kTrackDistance = 10.0f;  // along the pitch (z)

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;

 private:
  SoccerController* _controller = nullptr;
};

class NPCChaseTheBall : public ActorAction {
 public:
  using Factory = StateFactory<NPCChaseTheBall>;

  static constexpr float kOutrunDistance = 2.0f;  // the ball this far past the defender: it slows down
  static constexpr float kOutrunSpeed = 1.5f;

  float angle = 0.0f;  // degrees of steering around an obstacle
  bool wasSpeedReduced = false;
  bool ballIntercepted = false;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;

 private:
  SoccerController* _soccerController = nullptr;
  // The level's ball; empty once the level is unloaded.
  engine::Handle<ISoccerBall> _soccerBall;
};

class NPCJogWithBallAction : public ActorAction {
 public:
  using Factory = StateFactory<NPCJogWithBallAction>;

  float angle = 0.0f;

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  SoccerController* _soccerController = nullptr;
  engine::Handle<ISoccerBall> _soccerBall;
};

}  // namespace game
