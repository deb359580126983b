/*
 * Runs the switching between camera gears once a goal is scored. OnFirstFrame aims the gears,
 * fixes their random order and subscribes to Goal, whose handler starts Broadcast. Broadcast
 * places the target and then calls SwitchCamera again and again; the Space key calls it too, and
 * both share the position i.
 */
#include "game/camera/cameras_gear_controller.h"

#include <algorithm>
#include <utility>

#include "game/actors/i_player_control.h"
#include "game/camera/camera_gear.h"
#include "game/soccer/soccer_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/di/container.h"
#include "platform/input/input.h"

namespace game {

void CamerasGearController::Inject(engine::di::Container& container) {
  _soccerController = container.TryResolve<SoccerController>();
}

void CamerasGearController::OnFirstFrame() {
  for (CameraGear* gear : _cameraGears)
    if (gear) gear->SetTarget(target ? &target->transform() : nullptr);
  // A random key per gear, then the gears in the order of their keys.
  std::vector<std::pair<float, CameraGear*>> keyed;
  for (CameraGear* gear : _cameraGears) keyed.emplace_back(engine::Random::Range(0.0f, 100.0f), gear);
  // The keys are drawn once before sorting, so the comparison stays consistent. Keys 70, 10 and 40
  // for gears A, B and C give the order B, C, A.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  shuffledArray.clear();
  for (auto& [key, gear] : keyed) shuffledArray.push_back(gear);
  if (_soccerController)
    WhileEnabled(_soccerController->Goal.Subscribe([this] { StartRoutine(Broadcast()); }));
}

void CamerasGearController::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) SwitchCamera();
}

engine::Routine CamerasGearController::Broadcast() {
  co_await engine::WaitSeconds{kGoalDelay};
  IPlayerControl* shooter = _soccerController ? _soccerController->StrikedPlayerControl() : nullptr;
  // Moving the shared target is enough to re-aim the cameras, since SetTarget made them follow its
  // transform. It is placed once and does not track the shooter afterwards.
  if (target && shooter)
    target->transform().SetPosition(shooter->transform().position() + glm::vec3(0.0f, kTargetHeight, 0.0f));
  for (;;) {
    SwitchCamera();
    co_await engine::WaitSeconds{engine::Random::Range(kMinSwitchSeconds, kMaxSwitchSeconds)};
  }
}

void CamerasGearController::SwitchCamera() {
  if (shuffledArray.empty()) return;
  // i is -1 before the first switch, so there is no gear to turn off yet.
  if (i >= 0 && shuffledArray[size_t(i)]) shuffledArray[size_t(i)]->gameObject().SetActive(false);
  // With three gears i runs 0, 1, 2 and back to 0. A null gear keeps its place and its turn.
  i = (i + 1) % int(shuffledArray.size());
  if (CameraGear* gear = shuffledArray[size_t(i)]) gear->gameObject().SetActive(true);
}

}  // namespace game
