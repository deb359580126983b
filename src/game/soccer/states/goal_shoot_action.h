#pragma once
// GoalShootAction: the shooter's kick. It starts the strike animation, points the camera rig at the
// shooter and zooms in, shows the aiming marker and slows time on its first tick; at the
// animation's "Strike" event time returns to normal and the ball is kicked towards the point under
// the marker. On the tick after the kick the marker hides and the shooter watches.
#include "game/actors/actor_action.h"
#include "game/actors/state_factory.h"
#include "platform/core/handle.h"
#include "platform/core/subscription.h"

namespace game {

class ITimeControl;
class ISoccerBall;
class SoccerController;
class ICameraRig;
class IAimMarker;
class IGameDataControl;

class GoalShootAction : public ActorAction {
 public:
  using Factory = StateFactory<GoalShootAction>;

  static constexpr float kForce = 6.0f;         // a strike for the ball (above 5)
  static constexpr float kLift = 1.0f / 3.0f;   // added upwards to the direction
  static constexpr float kCameraPullIn = 2.0f;  // how far the camera target moves towards the middle
  static constexpr float kCameraSideX = 2.0f;   // beyond this |x| the zoom swings to that side

  bool strike = false;   // the ball has been kicked
  float t = 0.0f;        // game time since slow motion began
  bool freezed = false;  // slow motion has been requested

  void Inject(engine::di::Container& container) override;
  Result OnStart() override;
  Result Tick() override;
  // Handler of the character's animation events; only "Strike" counts.
  void StrikeAnimCall(const std::string& eventName);

 private:
  void PointCamera();

  ITimeControl* _timeControl = nullptr;
  engine::Handle<ISoccerBall> _soccerBall;
  SoccerController* _soccerController = nullptr;
  ICameraRig* _cameraController = nullptr;
  IAimMarker* _uiAimDrag = nullptr;
  IGameDataControl* _gameDataControl = nullptr;
  engine::Subscription _animationEvents;
};

}  // namespace game
