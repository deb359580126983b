#include "game/ui/pause_controls.h"

#include "game/flow/combat_controller.h"
#include "game/flow/flow_control.h"
#include "game/input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

void UIExitButton::Inject(engine::di::Container& container) {
  _combatController = container.Resolve<CombatController>();
  _flowControl = container.Resolve<FlowControl>();
}

void UIExitButton::OnFirstFrame() {
  SetUsable(false);
  _outroStarts = _combatController->outroStarts.Subscribe([this] { gameObject().SetActive(false); });
  _combatStarts = _combatController->combatStarts.Subscribe([this] { SetUsable(true); });
}

void UIExitButton::OnUpdate() {
  if (!_usable || !pauseScreen) return;
  const bool paused = pauseScreen->activeSelf();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (!paused) {
      OnPointerDown();
    } else if (auto* screen = pauseScreen->GetComponent<UIPauseScreen>()) {
      screen->Resume();
    }
  } else if (engine::Input::focusLost() && !paused) {
    OnPointerDown();
  }
}

void UIExitButton::SetUsable(bool usable) {
  _usable = usable;
  if (auto* button = GetComponent<engine::ui::Button>()) button->SetEnabled(usable);
  if (_image) _image->SetEnabled(usable);
}

void UIExitButton::OnPointerDown() {
  // While the attempt is being left the button is still on screen for a few frames; a pause then
  // would stop the time of whatever comes next.
  if (_flowControl && _flowControl->sceneChanging()) return;
  if (pauseScreen) pauseScreen->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  engine::Debug::Log("Match paused");
}

void UIPauseScreen::Inject(engine::di::Container& container) {
  _combatController = container.Resolve<CombatController>();
  _inputManager = container.Resolve<InputManager>();
}

// The first time the screen shows: the input waits until the resume, which releases it.
void UIPauseScreen::OnCreate() {
  _inputManager->blocked = true;
  if (_no) _resume = _no->onClick.Subscribe([this] { Resume(); });
  // An attempt can end while paused (a defender already at the ball takes it): the end screens need
  // the time running again, or their waits never end.
  _outroStarts = _combatController->outroStarts.Subscribe([this] {
    if (gameObject().activeSelf()) Resume();
  });
}

void UIPauseScreen::Resume() {
  engine::Time::SetTimeScale(1.0f);
  engine::Debug::Log("Match resumed");
  if (_inputManager) _inputManager->Unblock();
  gameObject().SetActive(false);
}

}  // namespace game
