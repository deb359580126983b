#pragma once
// IBallOwnerSource: who carries the match's ball now, as the actors' perception needs to know (a
// defender does not steer around the carrier it chases). The match rules implement it and bind it
// in the combat scene's scope; without one, nobody counts as the carrier.
namespace game {

class IPlayerControl;

class IBallOwnerSource {
 public:
  virtual ~IBallOwnerSource() = default;
  // The character carrying the ball, or nullptr while it is free.
  virtual IPlayerControl* BallOwner() const = 0;
};

}  // namespace game
