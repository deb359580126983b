#pragma once
// The buttons that move the player on from a finished level attempt: to the next level, replaying
// the level after a rewarded video, restarting the stage, and back to the main menu. Each runs its
// operation when pressed (pointer down), bound in the interface scene. The routines run on the
// button's own object; the composition root owns what they unload. The composition root lives in
// the combat scene, so it is held by handle; and a press only acts when it can claim the scene
// change (FlowControl::TryBeginSceneChange), so a second press while one runs does nothing.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Routine;
}

namespace game {

class AdController;
class AnalyticsControl;
class CompositionRoot;
class FlowControl;
class ProgressController;

// Next level. Unusable for its first second on screen so that a tap meant for the end of the match
// does not skip the reward screen.
class StartNextStageButton : public engine::Component {
 public:
  static constexpr float kLockSeconds = 1.0f;
  engine::GameObject* _text = nullptr;  // the label object

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void OnPointerDownButton();

 private:
  engine::Routine Unlock();
  void SetUsable(bool usable);
  ProgressController* _progressController = nullptr;
  FlowControl* _flowControl = nullptr;
  engine::Handle<CompositionRoot> _compositionRoot;
};

// Replays the lost level once a rewarded video was watched; a video that fails or is closed early
// shows the revive timer again.
class RestartCurrentStageButton : public engine::Component {
 public:
  engine::GameObject* _reviveTimer = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnPointerDownButton();

 private:
  void OnVideoAnswered(bool earned);
  FlowControl* _flowControl = nullptr;
  engine::Handle<CompositionRoot> _compositionRoot;
  ProgressController* _progressController = nullptr;
  AnalyticsControl* _analyticsControl = nullptr;
  AdController* _adController = nullptr;
};

// Back to the stage's first level.
class RestartWholeLevelButton : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnPointerDownButton();

 private:
  FlowControl* _flowControl = nullptr;
  engine::Handle<CompositionRoot> _compositionRoot;
  ProgressController* _progressController = nullptr;
  AnalyticsControl* _analyticsControl = nullptr;
};

// Leaves the match for the main menu, at normal speed whatever slow motion was running.
class ExitToMainMenuButton : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnPointerDownButton();

 private:
  FlowControl* _flowControl = nullptr;
  engine::Handle<CompositionRoot> _compositionRoot;
  ProgressController* _progressController = nullptr;
};

}  // namespace game
