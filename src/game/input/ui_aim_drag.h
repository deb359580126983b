#pragma once
// UIAimDrag: the aim reticle of the shot, a rectangle dragged over a screen-space canvas. It keeps
// the offset from the finger it had at the press. It stays over the goal mouth as the camera sees
// it (and on the screen), so whatever it marks the ball can reach: until the first press it sits on
// the middle of the goal, following it as the camera moves in. Without a goal mouth in view it is
// held inside ParentRT, half its size plus 2.5 units from each border. GetStrikePoint is the point
// of the goal mouth's plane (facing back down the pitch) seen under the reticle, kept a ball's width
// inside the opening, or zero when the camera's ray through it runs parallel to that plane or meets
// it behind the camera. The first time it is placed over the goal in a shot, the log gets the box
// on screen it may move in ("Aim marker over the goal mouth: X0 Y0 to X1 Y1 px", top-left origin).
#include <glm/vec3.hpp>

#include "game/soccer/match_ports.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class NetGoalCollider;

class UIAimDrag : public engine::Component, public IAimMarker {
 public:
  static constexpr float kMargin = 5.0f;  // added to the reticle's size before halving
  // How far inside the posts, the bar and the ground the aimed point stays (the ball's radius and a
  // little more, so a ball aimed at the corner goes in).
  static constexpr float kMouthInset = 0.22f;

  bool mouseDown = false;
  bool pressedSinceShown = false;  // until then the reticle stays on the middle of the goal
  bool placedSinceShown = false;   // the goal mouth's box on screen has been logged
  glm::vec3 startMousePos{0.0f};
  glm::vec3 startPos{0.0f};
  bool restrictX = false, restrictY = false;
  float fakeX = 0.0f, fakeY = 0.0f;
  float myWidth = 0.0f, myHeight = 0.0f;
  engine::ui::RectTransform* ParentRT = nullptr;
  engine::ui::RectTransform* MyRect = nullptr;

  glm::vec3 GetStrikePoint() const override;
  void SetShown(bool shown) override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // The level's goal (another scene's), looked up once rather than searched for every frame.
  NetGoalCollider* Net() const;
  mutable engine::Handle<NetGoalCollider> _net;
  // Keeps the reticle over the goal mouth seen on screen; false when no goal mouth is in view.
  bool KeepOverTheGoal();
  void KeepInsideParent();
};

}  // namespace game
