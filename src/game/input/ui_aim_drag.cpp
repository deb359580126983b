#include "game/input/ui_aim_drag.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/input/play_input_gate.h"
#include "game/soccer/net_goal_collider.h"
#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace game {

void UIAimDrag::OnCreate() {
  // Hidden until the shot shows it.
  gameObject().SetActive(false);
}

void UIAimDrag::OnFirstFrame() {
  if (!MyRect) MyRect = GetComponent<engine::ui::RectTransform>();
  if (!MyRect) return;
  myWidth = (MyRect->width() + kMargin) * 0.5f;
  myHeight = (MyRect->height() + kMargin) * 0.5f;
}

void UIAimDrag::OnUpdate() {
  if (!MyRect || !PlayInputOpen()) return;
  const glm::vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    startPos = glm::vec3(MyRect->position(), 0.0f);
    startMousePos = glm::vec3(pointer, 0.0f);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    return;
  }
  if (!mouseDown) return;
  // The reticle keeps the offset from the finger it had at the press.
  MyRect->SetPosition(glm::vec2(startPos) + (pointer - glm::vec2(startMousePos)));
  if (!ParentRT) return;
  const float w = ParentRT->width(), h = ParentRT->height();
  glm::vec2 local = MyRect->localPosition();
  restrictX = local.x < myWidth - w / 2 || local.x > w / 2 - myWidth;
  if (restrictX) {
    fakeX = local.x < 0 ? myWidth - w / 2 : w / 2 - myWidth;
    local.x = fakeX;
    MyRect->SetLocalPosition(local);
  }
  restrictY = local.y < myHeight - h / 2 || local.y > h / 2 - myHeight;
  if (restrictY) {
    fakeY = local.y < 0 ? myHeight - h / 2 : h / 2 - myHeight;
    local.y = fakeY;
    MyRect->SetLocalPosition(local);
  }
}

void UIAimDrag::SetShown(bool shown) {
  gameObject().SetActive(shown);
}

glm::vec3 UIAimDrag::GetStrikePoint() const {
  auto* net = engine::GameObject::FindObjectOfType<NetGoalCollider>();
  engine::Camera* camera = engine::Camera::main();
  if (!net || !camera || !MyRect) return glm::vec3(0.0f);
  // The goal plane faces back down the pitch and passes through the net's collider.
  const glm::vec3 normal(0.0f, 0.0f, -1.0f);
  const glm::vec3 planePoint = net->transform().position();
  const engine::Ray ray = camera->ScreenPointToRay(MyRect->position());
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-6f) return glm::vec3(0.0f);
  const float distance = glm::dot(planePoint - ray.origin, normal) / along;
  if (distance <= 0.0f) return glm::vec3(0.0f);
  return ray.origin + ray.direction * distance;
}

}  // namespace game
