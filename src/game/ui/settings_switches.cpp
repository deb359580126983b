#include "game/ui/settings_switches.h"

#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/persistence/save_report.h"
#include "platform/di/container.h"
#include "platform/ui/image.h"

namespace game {

void UIRecordSwitch::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void UIRecordSwitch::OnFirstFrame() {
  Show(_gameDataControl->GetPlayerPrefsData().*_setting != 0);
}

void UIRecordSwitch::OnPointerDownSwitch() {
  PlayerPrefsData& data = _gameDataControl->GetPlayerPrefsData();
  bool on = !enabled;
  data.*_setting = on ? 1 : 0;
  Show(on);
  TrySave(data);
}

void UIRecordSwitch::Show(bool on) {
  enabled = on;
  if (auto* image = GetComponent<engine::ui::Image>()) image->SetSprite(on ? turnOnSprite : turnOffSprite);
}

UISoundButton::UISoundButton() : UIRecordSwitch(&PlayerPrefsData::sound) {}
UIVibrationButton::UIVibrationButton() : UIRecordSwitch(&PlayerPrefsData::vibration) {}

}  // namespace game
