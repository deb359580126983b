/*
 * Moves the aim reticle with the finger, then corrects its position, and turns that position into
 * a point on the goal plane. Each frame the drag comes first; KeepOverTheGoal then clamps it to
 * the goal seen on screen, and KeepInsideParent takes over only when that fails. SetShown starts a
 * new shot by clearing the press and placement flags.
 */
#include "game/input/ui_aim_drag.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/input/play_input_gate.h"
#include "game/soccer/net_goal_collider.h"
#include "platform/camera/camera.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ray.h"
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
  // These are half sizes with the margin included: a width of 95 gives (95 + 5) / 2 = 50.
  myWidth = (MyRect->width() + kMargin) * 0.5f;
  myHeight = (MyRect->height() + kMargin) * 0.5f;
}

void UIAimDrag::OnUpdate() {
  if (!MyRect || !PlayInputOpen()) return;
  const glm::vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    mouseDown = true;
    pressedSinceShown = true;
    startPos = glm::vec3(MyRect->position(), 0.0f);
    startMousePos = glm::vec3(pointer, 0.0f);
  }
  // Checked after the press, so a press and release within one frame leave no drag running.
  if (engine::Input::GetMouseButtonUp(0)) mouseDown = false;
  // The reticle keeps the offset from the finger it had at the press.
  if (mouseDown) MyRect->SetPosition(glm::vec2(startPos) + (pointer - glm::vec2(startMousePos)));
  if (!KeepOverTheGoal()) KeepInsideParent();
}

NetGoalCollider* UIAimDrag::Net() const {
  // The handle is searched for again whenever it is empty, so a goal that appears later is still
  // found.
  if (!_net) _net = engine::GameObject::FindObjectOfType<NetGoalCollider>();
  return _net.get();
}

bool UIAimDrag::KeepOverTheGoal() {
  const NetGoalCollider* net = Net();
  engine::Camera* camera = engine::Camera::main();
  if (!net || !camera) return false;
  const GoalMouth mouth = net->Mouth();
  if (!mouth.bounded) return false;
  // The opening as the camera sees it: the box around its projected corners, inset so the ring
  // stays on screen.
  const glm::vec2 lo = mouth.min + kMouthInset, hi = mouth.max - kMouthInset;
  // Starts as an inside-out box, so the first projected corner sets both limits.
  glm::vec2 min(1e9f), max(-1e9f);
  // All four corners are needed: seen in perspective, the opening is not a rectangle on screen,
  // and two opposite corners could miss its extremes.
  for (glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec3 screen = camera->WorldToScreenPoint({corner, mouth.z});
    if (screen.z <= 0.0f) return false;  // behind the camera
    min = glm::min(min, glm::vec2(screen));
    max = glm::max(max, glm::vec2(screen));
  }
  const glm::vec2 half(myWidth, myHeight);
  // Half the reticle is kept free at the screen's edges: a goal from x 100 to 1300 on a 1080 pixel
  // wide screen, with myWidth 50, leaves 100 to 1030.
  min = glm::max(min, half);
  max = glm::min(max, glm::vec2(camera->pixelWidth(), camera->pixelHeight()) - half);
  if (min.x > max.x || min.y > max.y) return false;  // the goal is off screen
  if (!placedSinceShown) {
    // Where the marker may go on screen: a scripted route through the shot scales its drag to it.
    placedSinceShown = true;
    engine::Debug::Log(engine::Format("Aim marker over the goal mouth: {0} {1} to {2} {3} px", int(min.x),
                                      int(min.y), int(max.x), int(max.y)));
  }
  glm::vec2 at = MyRect->position();
  // Recomputed every frame until the first press, which is how the reticle follows the goal while
  // the camera moves.
  if (!pressedSinceShown) at = (min + max) * 0.5f;
  const glm::vec2 held = glm::clamp(at, min, max);
  restrictX = held.x != at.x;
  restrictY = held.y != at.y;
  if (held != MyRect->position()) MyRect->SetPosition(held);
  return true;
}

void UIAimDrag::KeepInsideParent() {
  // Acts only during a drag, so an untouched reticle stays where it is.
  if (!mouseDown || !ParentRT) return;
  const float w = ParentRT->width(), h = ParentRT->height();
  glm::vec2 local = MyRect->localPosition();
  // Positions count from the parent's middle: with a parent 400 wide and myWidth 50, x may run
  // from -150 to 150, and 180 is put back to 150.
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
    // local already holds the corrected x, so a reticle past a corner is fixed on both axes.
    MyRect->SetLocalPosition(local);
  }
}

void UIAimDrag::SetShown(bool shown) {
  if (shown) {
    pressedSinceShown = false;
    placedSinceShown = false;
    mouseDown = false;
  }
  gameObject().SetActive(shown);
}

glm::vec3 UIAimDrag::GetStrikePoint() const {
  const NetGoalCollider* net = Net();
  engine::Camera* camera = engine::Camera::main();
  if (!net || !camera || !MyRect) return glm::vec3(0.0f);
  // The goal plane faces back down the pitch and passes through the goal mouth.
  const GoalMouth mouth = net->Mouth();
  const glm::vec3 normal(0.0f, 0.0f, -1.0f);
  const glm::vec3 planePoint(0.0f, 0.0f, mouth.z);
  const engine::Ray ray = camera->ScreenPointToRay(MyRect->position());
  // Ray and plane meet at distance dot(planePoint - origin, normal) / along. From z 0 to a mouth
  // at z 10 with direction (0, 0.6, 0.8), that is -10 / -0.8 = 12.5, a hit at height 7.5.
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-6f) return glm::vec3(0.0f);
  const float distance = glm::dot(planePoint - ray.origin, normal) / along;
  if (distance <= 0.0f) return glm::vec3(0.0f);
  const glm::vec3 hit = ray.origin + ray.direction * distance;
  // The reticle is clamped on screen, but the screen box is wider than the opening seen at an
  // angle, so the point is clamped again in the goal plane.
  return glm::vec3(mouth.Clamp(glm::vec2(hit), kMouthInset), mouth.z);
}

}  // namespace game
