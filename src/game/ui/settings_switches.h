#pragma once
// The settings screen's switches. Sound and vibration each show their state with one of two
// sprites and, when pressed, flip the matching member of the saved record and save it (the save is
// what makes sound settings and haptics follow at once). The graphics quality button steps through
// auto, low and high, shows the level on its label, saves it and hands it to the renderer.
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

class UIQualityButton : public engine::Component {
 public:
  void Inject(engine::di::Container& container) override;
  void OnFirstFrame() override;
  void OnPointerDownSwitch();

  // The renderer's quality for a saved value (0 auto, 1 low, 2 high), and the label's text.
  static void ApplySaved(int32_t quality);
  static const char* Text(int32_t quality);

 private:
  void Show(int32_t quality);
  IGameDataControl* _gameDataControl = nullptr;
};

}  // namespace game
