#pragma once
// The settings screen's two switches, sound and vibration. Each shows its state with one of two
// sprites and, when pressed, flips the matching member of the saved record and saves it (the save
// is what makes sound settings and haptics follow at once).
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace game {

class IGameDataControl;
class PlayerPrefsData;

class UIRecordSwitch : public engine::Component {
 public:
  std::string turnOnSprite;  // sprite names (built-in or PNG assets), set in the scene
  std::string turnOffSprite;
  bool enabled = false;  // the switch's current state

  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void OnPointerDownSwitch();

 protected:
  explicit UIRecordSwitch(int32_t PlayerPrefsData::*setting) : _setting(setting) {}

 private:
  void Show(bool on);
  int32_t PlayerPrefsData::*_setting;
  IGameDataControl* _gameDataControl = nullptr;
};

class UISoundButton : public UIRecordSwitch {
 public:
  UISoundButton();
};

class UIVibrationButton : public UIRecordSwitch {
 public:
  UIVibrationButton();
};

}  // namespace game
