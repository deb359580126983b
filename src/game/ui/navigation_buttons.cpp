/*
 * Turns button presses into scene changes. Each press first claims the change through
 * ClaimSceneChange, and only then touches progress, time or the level, so a refused press leaves
 * them as they were. Both restart buttons share RestartAttempt; the next-level and exit buttons
 * start their own unloading. The rewarded restart differs in that its claim waits for the video's
 * answer.
 */
#include "game/ui/navigation_buttons.h"

#include "game/flow/composition_root.h"
#include "game/flow/flow_control.h"
#include "game/flow/progress_controller.h"
#include "game/ui/ad_controller.h"
#include "game/ui/analytics_control.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/di/container.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

namespace {

// The composition root of the attempt on screen, once the flow is claimed for the caller's scene
// change; nullptr (and nothing claimed) when the attempt is gone or another change runs.
CompositionRoot* ClaimSceneChange(const engine::Handle<CompositionRoot>& root, FlowControl& flow) {
  CompositionRoot* live = root.get();
  // The root is tested first, so a press with no attempt left never takes the claim. On success
  // the caller owns the claim and must go on with the change.
  return live && flow.TryBeginSceneChange() ? live : nullptr;
}

// Unloads the level on the button's object and restarts the attempt at the progression's level,
// reporting the reset.
void RestartAttempt(engine::Component& host, CompositionRoot& root, ProgressController& progress,
                    AnalyticsControl& analytics, FlowControl& flow) {
  host.StartRoutine(root.UnloadLevelRoutine());
  // The stage and level are read here, so a caller that resets the stage must do it before
  // calling.
  analytics.level_reset(progress.currentStage, progress.currentLevel);
  flow.RunRestartGame();
}

}  // namespace

void StartNextStageButton::Inject(engine::di::Container& container) {
  _progressController = container.Resolve<ProgressController>();
  _flowControl = container.Resolve<FlowControl>();
  _compositionRoot = container.Resolve<CompositionRoot>();
}

void StartNextStageButton::OnFirstFrame() {
  // Locked at once, before the routine's wait begins.
  SetUsable(false);
  StartRoutine(Unlock());
}

void StartNextStageButton::SetUsable(bool usable) {
  if (_text) _text->SetActive(usable);
  // Only the button and image components are switched, not this object, which has to stay active
  // to run the unlocking routine.
  if (auto* button = GetComponent<engine::ui::Button>()) button->SetEnabled(usable);
  if (auto* image = GetComponent<engine::ui::Image>()) image->SetEnabled(usable);
}

engine::Routine StartNextStageButton::Unlock() {
  // This wait is in game time, so slow motion stretches the lock and a stopped clock holds it.
  co_await engine::WaitSeconds{kLockSeconds};
  SetUsable(true);
}

void StartNextStageButton::OnPointerDownButton() {
  if (CompositionRoot* root = ClaimSceneChange(_compositionRoot, *_flowControl))
    StartRoutine(root->SingleUnloadLevelRoutine());
}

void RestartCurrentStageButton::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
  _compositionRoot = container.Resolve<CompositionRoot>();
  _progressController = container.Resolve<ProgressController>();
  _analyticsControl = container.Resolve<AnalyticsControl>();
  _adController = container.Resolve<AdController>();
}

void RestartCurrentStageButton::OnPointerDownButton() {
  // The revive countdown must not run out while the video plays.
  if (_reviveTimer) _reviveTimer->SetActive(false);
  // The callback keeps a handle and not the bare pointer, since this button may be destroyed
  // before the answer arrives.
  engine::Handle<RestartCurrentStageButton> self(this);
  _adController->BeginRewardedAdCampaign([self](bool earned) {
    // The answer may come after the interface was unloaded.
    if (RestartCurrentStageButton* button = self.get()) button->OnVideoAnswered(earned);
  });
}

void RestartCurrentStageButton::OnVideoAnswered(bool earned) {
  if (_reviveTimer) _reviveTimer->SetActive(false);
  // No claim has been taken at this point, so a failed video leaves the other buttons free to act.
  if (!earned) {
    if (_reviveTimer) _reviveTimer->SetActive(true);
    return;
  }
  // Another scene change may have begun during the video; the claim then fails and the earned
  // answer restarts nothing.
  if (CompositionRoot* root = ClaimSceneChange(_compositionRoot, *_flowControl))
    RestartAttempt(*this, *root, *_progressController, *_analyticsControl, *_flowControl);
}

void RestartWholeLevelButton::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
  _compositionRoot = container.Resolve<CompositionRoot>();
  _progressController = container.Resolve<ProgressController>();
  _analyticsControl = container.Resolve<AnalyticsControl>();
}

void RestartWholeLevelButton::OnPointerDownButton() {
  CompositionRoot* root = ClaimSceneChange(_compositionRoot, *_flowControl);
  if (!root) return;
  // Comes after the claim, so a refused press keeps the progress, and before the restart, so the
  // reset is reported with the values that ResetStage leaves.
  _progressController->ResetStage();
  RestartAttempt(*this, *root, *_progressController, *_analyticsControl, *_flowControl);
}

void ExitToMainMenuButton::Inject(engine::di::Container& container) {
  _flowControl = container.Resolve<FlowControl>();
  _compositionRoot = container.Resolve<CompositionRoot>();
  _progressController = container.Resolve<ProgressController>();
}

void ExitToMainMenuButton::OnPointerDownButton() {
  CompositionRoot* root = ClaimSceneChange(_compositionRoot, *_flowControl);
  if (!root) return;
  // Normal speed is restored before the routines start, so their game-time waits are not slowed or
  // held.
  engine::Time::SetTimeScale(1.0f);
  _progressController->ResetStage();
  StartRoutine(root->UnloadLevelRoutine());
  // Runs on the flow control and not on this button, so it does not depend on the button's object
  // lasting through the unloading.
  _flowControl->StartRoutine(_flowControl->GameOverProcess());
}

}  // namespace game
