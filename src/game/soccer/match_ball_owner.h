#pragma once
// MatchBallOwner: the match's ball carrier as the actors' perception asks for it
// (IBallOwnerSource), read through the match rules' ball each time.
#include "game/actors/i_ball_owner_source.h"
#include "game/soccer/i_soccer_ball.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/handle.h"

namespace game {

class MatchBallOwner : public IBallOwnerSource {
 public:
  explicit MatchBallOwner(SoccerController* rules) : _rules(rules) {}
  IPlayerControl* BallOwner() const override {
    SoccerController* rules = _rules.get();
    ISoccerBall* ball = rules ? rules->soccerBall() : nullptr;
    return ball ? ball->owner() : nullptr;
  }

 private:
  engine::Handle<SoccerController> _rules;
};

}  // namespace game
