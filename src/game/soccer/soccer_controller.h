#pragma once
// SoccerController: the match rules of one level attempt. It holds the level's ball and turns what
// happens to it into the two outcomes: Goal (the ball entered the net) and Defeat (an opponent took
// the ball, a shot did not score within 2 s of game time, or the ball stayed free for more than
// 2.5 s of game time outside the shot). The first outcome of the attempt stands: each of the two is
// raised at most once, and neither after the other (a late goal after a loss is no win). It also announces
// the two moments of the shot, remembers the shooter, and fades the defenders' shared materials out while the
// shot is aimed.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/subscription.h"

namespace engine {
class Material;
}

namespace game {

class ISoccerBall;
class IPlayerControl;
class IGameDataControl;
class CharacterFade;

class SoccerController : public engine::Component {
 public:
  // Out of line: the defenders' fades are made and ended in soccer_controller.cpp.
  SoccerController();
  ~SoccerController() override;

  static constexpr float kShotSeconds = 2.0f;      // a shot that has not scored by then loses
  static constexpr float kFreeBallSeconds = 2.5f;  // a ball free for longer loses
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kShowDelaySeconds = 4.0f;

  // The defenders' shared materials (set in the scene) and their colours as found at start.
  std::vector<std::shared_ptr<engine::Material>> _materials;
  std::vector<glm::vec4> initialColors;

  engine::Event<> OnSoccerStrikeEvent;  // the attack has turned into a shot
  engine::Event<> Goal;                 // a goal won the attempt (raised once at most)
  engine::Event<> Defeat;               // the attempt is lost (raised once at most)
  engine::Event<> StrikeStartedEvent;   // the shooter has begun the kick and aims now

  bool striked = false;   // the shot phase runs
  bool goal = false;      // latched by the winning goal
  bool lost = false;      // latched by the defeat
  float t = 0.0f;         // game time since the shot phase began
  float l = 0.0f;         // game time the ball has now been free
  float npcAlpha = 1.0f;  // how solid the defenders are drawn (the fades move it)

  // The ball, or nullptr until the ball spawner hands it over.
  ISoccerBall* soccerBall() const { return _soccerBall.get(); }
  // Stores the ball, mutes it when the saved sound setting is off, and listens to it.
  void SetSoccerBall(ISoccerBall* ball);
  // The character that carried the ball when the kick began.
  IPlayerControl* StrikedPlayerControl() const { return _strikedPlayerControl.get(); }
  // The attempt's outcome is known (won or lost); nothing changes it any more.
  bool decided() const { return goal || lost; }

  // The attack turns into a shot: defenders fade back in later, OnSoccerStrikeEvent, shot timer on.
  void OnSoccerStrike();
  // The kick begins: remembers the shooter, fades the defenders out, StrikeStartedEvent.
  void StrikeStarted();
  void ShowNPC();
  void HideNPC();
  const std::vector<std::shared_ptr<engine::Material>>& NPCMaterials() const { return _materials; }

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnBallGoal();
  void Lose();
  void FadeTo(float delay, bool visible);
  void ApplyNpcAlpha();

  std::vector<CharacterFade> _defenderFades;  // found at the first fade: every defender, not the keeper
  bool _defendersFound = false;

  IGameDataControl* _gameDataControl = nullptr;
  engine::Handle<ISoccerBall> _soccerBall;
  engine::Handle<IPlayerControl> _strikedPlayerControl;
  engine::Subscription _ballGoal, _ballNpcOwner;  // the ball is the level's: either may go first
};

}  // namespace game
