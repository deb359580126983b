#pragma once
// The goalkeeper: it never moves by itself. On each shot event it plays one of five saves picked at
// random, and afterwards shows defeat at a goal and victory when the user's attempt is lost.
// Whether a shot is saved is decided by where the save animation puts the keeper's body.
// A keeper with reflexes (its "reflexes" attribute, 0 to 1) reads that share of kicks: seeing the
// ball fly, it changes to the save whose body ends nearest the ball's path, at the same point of
// the clip, so it is there in time. Later stages have keepers with quicker reflexes.
//
//   GoalKeeperIntention  GoalKeeperBehaviour  GoalKeeperIdleAction    (none of them is ever left)
#include <array>

#include <glm/vec3.hpp>

#include "game/actors/actor_action.h"
#include "game/actors/actor_behaviour.h"
#include "game/actors/actor_intention.h"
#include "game/actors/state_factory.h"
#include "platform/core/subscription.h"

namespace game {

class SoccerController;

class GoalKeeperIntention : public ActorIntention {
 public:
  using Factory = StateFactory<GoalKeeperIntention>;
  Result OnStart() override;
  Result OnEnd() override;
};

class GoalKeeperBehaviour : public ActorBehaviour {
 public:
  using Factory = StateFactory<GoalKeeperBehaviour>;
  Result OnStart() override;
  Result OnEnd() override;
};

class GoalKeeperIdleAction : public ActorAction {
 public:
  using Factory = StateFactory<GoalKeeperIdleAction>;

  bool goal = false;
  bool defeat = false;
  // The save animations' triggers; one is drawn uniformly per shot event.
  const std::array<const char*, 5> catchTriggers{"DivingSaveRight", "DivingSaveLeft", "BodyBlockRight",
                                                 "BodyBlockLeft", "Catch"};
  // The states those triggers lead to, and how far to the keeper's right (+x of its own) each
  // save's body ends up.
  const std::array<const char*, 5> saveStates{"GoalkeeperDiveRight", "GoalkeeperDiveLeft",
                                              "GoalkeeperBlockRight", "GoalkeeperBlockLeft",
                                              "GoalkeeperJump"};
  static constexpr std::array<float, 5> kSaveReach{2.4f, -2.4f, 1.3f, -1.3f, 0.0f};

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  Result OnEnd() override;

 private:
  void PickSave();
  // Once the ball flies after the shot began: with the keeper's reflexes, turns to the right save.
  void ReadTheKick();

  SoccerController* _soccerController = nullptr;
  bool _shot = false;      // the attack has turned into a shot
  bool _kickRead = false;  // the kick was seen (read or not): one chance per shot
  bool _ballSeen = false;  // _lastBall holds the free ball's position of the last tick
  glm::vec3 _lastBall{0.0f};
  engine::Subscription _strike, _goal, _defeat;
};

}  // namespace game
