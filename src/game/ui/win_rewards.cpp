/*
 * Pays coins into the saved record and shows the result on the win screen. All three components
 * pay through AddCoins, which changes the record and then saves it; the balance display listens to
 * the record's save event, so a payment made elsewhere also makes it count up. The two ad buttons
 * pay only after the ad controller answers that the reward was earned, and their callbacks hold
 * handles because the screen may be gone by then.
 */
#include "game/ui/win_rewards.h"

#include <string>

#include "game/flow/composition_root.h"
#include "game/flow/flow_control.h"
#include "game/flow/progress_controller.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/persistence/save_report.h"
#include "game/ui/ad_controller.h"
#include "game/ui/coin_burst.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/di/container.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

// Works on the live record through a reference, so listeners that read the balance during the save
// already see the new amount.
void AddCoins(IGameDataControl& data, int coins) {
  PlayerPrefsData& record = data.GetPlayerPrefsData();
  record.AddCurrency(coins);
  TrySave(record);
}

}  // namespace

void UIWinScreenBalance::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

// The win screen's object stays inactive until the win title shows, so this runs at that moment.
void UIWinScreenBalance::OnCreate() {
  PlayerPrefsData& record = _gameDataControl->GetPlayerPrefsData();
  previousCurrency = record.currency;
  ShowBalance(previousCurrency);
  // Counts up on this win only: the screen's next disable ends the subscription.
  WhileEnabled(record.SaveDataEvent.Subscribe([this] { CountUp(); }));
  // Must come last: the old balance is stored and the subscription is in place, so this payment's
  // own save starts the count. With 120 coins the label first shows 120, then runs up to 170.
  AddCoins(*_gameDataControl, kWinReward);
}

void UIWinScreenBalance::ShowBalance(int coins) {
  if (_balanceText) _balanceText->text = std::to_string(coins);
}

void UIWinScreenBalance::CountUp() {
  const int currency = _gameDataControl->GetPlayerPrefsData().currency;
  // Saves happen for other reasons too; without a changed balance there is no sound and no count.
  if (currency == previousCurrency) return;
  if (_audioSource)
    if (auto* source = _audioSource->GetComponent<engine::AudioSource>()) source->Play();
  if (_countUp) _countUp->Kill();
  engine::Handle<UIWinScreenBalance> self(this);
  _countUp = engine::Tweens::FromTo(previousCurrency, currency, kCountUpSeconds, [self](int coins) {
    if (self) self->ShowBalance(coins);
  });
  _countUp->OnComplete([self, currency] {
    if (self) self->previousCurrency = currency;
  });
}

void UIDoubleReward::Inject(engine::di::Container& container) {
  _compositionRoot = container.Resolve<CompositionRoot>();
  _flowControl = container.Resolve<FlowControl>();
  _progressController = container.Resolve<ProgressController>();
  _gameDataControl = container.Resolve<IGameDataControl>();
  _adController = container.Resolve<AdController>();
}

void UIDoubleReward::OnPointerDown() {
  // Both buttons go before the ad starts, so a second press cannot ask for another ad or leave the
  // screen meanwhile.
  if (_doubleRewardButton) _doubleRewardButton->SetActive(false);
  if (_nextButton) _nextButton->SetActive(false);
  engine::Handle<UIDoubleReward> self(this);
  _adController->BeginRewardedAdCampaign([self](bool earned) {
    if (self) self->OnVideoAnswered(earned);
  });
}

void UIDoubleReward::OnVideoAnswered(bool earned) {
  if (!earned) {
    // Only the way on comes back; the double-reward offer stays hidden after an unearned video.
    if (_nextButton) _nextButton->SetActive(true);
    return;
  }
  // The move on is claimed now, so that no other button changes scenes during the payout. When
  // another change already runs, the earned reward is paid and that change goes on.
  if (!_compositionRoot || !_flowControl->TryBeginSceneChange()) {
    AddCoins(*_gameDataControl, kWinReward);
    return;
  }
  StartRoutine(PayAndMoveOn());
}

engine::Routine UIDoubleReward::PayAndMoveOn() {
  if (coinBurst && _doubleRewardButton)
    if (auto* rect = _doubleRewardButton->GetComponent<engine::ui::RectTransform>())
      coinBurst->Play(kWinReward, rect->screenRect().center());
  // Leaves the coins time to fly before the balance changes and the level is unloaded.
  co_await engine::WaitSeconds{kPayDelay};
  AddCoins(*_gameDataControl, kWinReward);
  StartRoutine(_compositionRoot->UnloadLevelRoutine());  // the claim kept the attempt loaded
  // The level advances before the restart runs, so the restart finds the new progress.
  _progressController->AdvanceLevel();
  _flowControl->RunRestartGame();
}

void UIRewardAdButton::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
  _adController = container.Resolve<AdController>();
}

void UIRewardAdButton::OnCreate() {
  if (_currencyText) _currencyText->text = "+" + std::to_string(rewardCurrency);
  // The press comes from a Button on the same object; without one the component only shows its
  // amount.
  if (auto* button = GetComponent<engine::ui::Button>())
    _click = button->onClick.Subscribe([this] { OnClick(); });
}

void UIRewardAdButton::OnClick() {
  engine::Handle<UIRewardAdButton> self(this);
  IGameDataControl* data = _gameDataControl;
  int reward = rewardCurrency;
  _adController->BeginRewardedAdCampaign([self, data, reward](bool earned) {
    if (earned && self) AddCoins(*data, reward);
  });
}

}  // namespace game
