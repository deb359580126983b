#pragma once
// AbstractBar: an interface rectangle whose width shows units out of maxUnits (a full bar is as
// wide as the rectangle was when created).
#include "platform/core/component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class AbstractBar : public engine::Component {
 public:
  float maxLengthInPixels = 0.0f;   // the rectangle's width when created
  float initialPosInPixels = 0.0f;  // its anchored x when created
  float maxUnits = 100.0f;
  float units = 100.0f;
  engine::ui::RectTransform* bar = nullptr;

  void OnCreate() override;

  void SetUnits(float value);
  void SetMaxUnits(float value) { maxUnits = value; }
  float GetUnits() const { return units; }

  static float GetBarLengthInPercents(float value, float max) { return value * 100.0f / max; }
  static float GetBarLengthInPixels(float percent, float maxLength) { return percent * maxLength / 100.0f; }
  // From -maxLength (empty) to initialPos (full) by percent.
  static float GetBarPositionInPixels(float maxLength, float initialPos, float percent);
  static void SetBarLengthInPixels(float length, engine::ui::RectTransform& rectangle);
  static void SetBarPositionInPixels(float x, engine::ui::RectTransform& rectangle);
};

}  // namespace game
