#pragma once
// The win screen's rewards. UIWinScreenBalance pays the 50-coin win reward when the win screen first
// shows and counts the balance up on every save. UIDoubleReward trades a rewarded video for 50 more
// coins and the next level. UIRewardAdButton pays its own amount after a rewarded video.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Routine;
class Tween;
namespace ui {
class Label;
}  // namespace ui
}  // namespace engine

namespace game {

class CoinBurst;

class AdController;
class CompositionRoot;
class FlowControl;
class IGameDataControl;
class ProgressController;

inline constexpr int kWinReward = 50;

class UIWinScreenBalance : public engine::Component {
 public:
  static constexpr float kCountUpSeconds = 1.0f;
  engine::ui::Label* _balanceText = nullptr;
  engine::GameObject* _audioSource = nullptr;  // plays the count-up sound
  int previousCurrency = 0;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;

 private:
  void CountUp();
  void ShowBalance(int coins);
  IGameDataControl* _gameDataControl = nullptr;
  std::shared_ptr<engine::Tween> _countUp;
};

class UIDoubleReward : public engine::Component {
 public:
  static constexpr float kPayDelay = 1.5f;
  engine::GameObject* _nextButton = nullptr;
  engine::GameObject* _doubleRewardButton = nullptr;
  CoinBurst* coinBurst = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnPointerDown();

 private:
  void OnVideoAnswered(bool earned);
  engine::Routine PayAndMoveOn();
  engine::Handle<CompositionRoot> _compositionRoot;  // in the combat scene
  FlowControl* _flowControl = nullptr;
  ProgressController* _progressController = nullptr;
  IGameDataControl* _gameDataControl = nullptr;
  AdController* _adController = nullptr;
};

class UIRewardAdButton : public engine::Component {
 public:
  int rewardCurrency = kWinReward;
  engine::ui::Label* _currencyText = nullptr;

  void Inject(engine::di::Container& container) override;
  void OnCreate() override;
  void OnClick();

 private:
  IGameDataControl* _gameDataControl = nullptr;
  AdController* _adController = nullptr;
  engine::Subscription _click;
};

}  // namespace game
