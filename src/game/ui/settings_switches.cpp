/*
 * Connects the settings buttons to the saved record. Each button shows the record's value on its
 * first frame; a press changes the value in the record itself, redraws the button and then calls
 * TrySave. Sound and vibration share one class and differ only in the record member they point to,
 * while quality also passes its level to the render system.
 */
#include "game/ui/settings_switches.h"

#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "game/persistence/save_report.h"
#include "platform/di/container.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_system.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace game {

void UIRecordSwitch::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void UIRecordSwitch::OnFirstFrame() {
  // Any value other than 0 counts as on; a press writes back just 0 or 1.
  Show(_gameDataControl->GetPlayerPrefsData().*_setting != 0);
}

void UIRecordSwitch::OnPointerDownSwitch() {
  PlayerPrefsData& data = _gameDataControl->GetPlayerPrefsData();
  // The new state is the opposite of what the switch shows. Show keeps that flag in step with the
  // sprite.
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

void UIQualityButton::Inject(engine::di::Container& container) {
  _gameDataControl = container.Resolve<IGameDataControl>();
}

void UIQualityButton::OnFirstFrame() {
  Show(_gameDataControl->GetPlayerPrefsData().quality);
}

void UIQualityButton::OnPointerDownSwitch() {
  PlayerPrefsData& data = _gameDataControl->GetPlayerPrefsData();
  // Steps 0, 1, 2 and back to 0, so the label goes AUTO, LOW, HIGH, AUTO.
  data.quality = (data.quality + 1) % 3;
  Show(data.quality);
  // Applied before the save, so the picture follows the press whatever the save's outcome.
  ApplySaved(data.quality);
  TrySave(data);
}

// Values other than 1 and 2 fall back to Auto. Text uses the same mapping, so a new level has to
// be added to both and to the step in OnPointerDownSwitch.
void UIQualityButton::ApplySaved(int32_t quality) {
  const engine::RenderQuality level = quality == 1   ? engine::RenderQuality::Low
                                      : quality == 2 ? engine::RenderQuality::High
                                                     : engine::RenderQuality::Auto;
  engine::RenderSystem::Get().SetQuality(level);
}

const char* UIQualityButton::Text(int32_t quality) {
  return quality == 1 ? "LOW" : quality == 2 ? "HIGH" : "AUTO";
}

void UIQualityButton::Show(int32_t quality) {
  if (auto* label = GetComponentInChildren<engine::ui::Label>()) label->text = Text(quality);
}

}  // namespace game
