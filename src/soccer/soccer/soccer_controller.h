#pragma once
// SoccerController: the match rules of one level attempt. This is the start of the class: the two
// outcome events the level's composition root listens to. The ball and the rules come later.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class SoccerController : public engine::Component {
 public:
  engine::Event<> Goal;    // a goal was scored
  engine::Event<> Defeat;  // the level attempt is lost
};

}  // namespace game
