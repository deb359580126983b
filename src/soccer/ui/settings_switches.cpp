/*
 * On/off switches, each tied to one member of the shared PlayerPrefsData record by a pointer to
 * member, so the two buttons differ only in their constructor argument. A press updates the
 * record, then the image, then saves.
 */
#include "soccer/ui/settings_switches.h"

#include "platform/di/container.h"
#include "platform/ui/image.h"
#include "soccer/persistence/game_data_control.h"
#include "soccer/persistence/player_prefs_data.h"
#include "soccer/persistence/save_report.h"

namespace game {

void UIRecordSwitch::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void UIRecordSwitch::OnFirstFrame() {
  // Any nonzero value shows as on, though a press writes only 0 or 1. Throws if no record was
  // loaded.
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
