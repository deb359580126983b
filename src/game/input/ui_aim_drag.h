#pragma once
// UIAimDrag: the aim reticle of the shot, a rectangle dragged inside ParentRT of a screen-space
// canvas. It keeps the offset from the finger it had at the press and never leaves its parent by
// less than half its size plus 2.5 units. GetStrikePoint is the point of the goal plane (through the
// level's NetGoalCollider, facing back down the pitch) seen under the reticle, or zero when the
// camera's ray through it runs parallel to that plane or meets it behind the camera.
#include <glm/vec3.hpp>

#include "game/soccer/match_ports.h"
#include "platform/core/component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UIAimDrag : public engine::Component, public IAimMarker {
 public:
  static constexpr float kMargin = 5.0f;  // added to the reticle's size before halving

  bool mouseDown = false;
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
};

}  // namespace game
