#pragma once
// CameraBlend: how the brain moves from one live virtual camera to the next.
namespace engine {

enum class BlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };

struct CameraBlend {
  BlendStyle style = BlendStyle::EaseInOut;
  float time = 2.0f;  // seconds; 0 is a cut

  bool isCut() const { return style == BlendStyle::Cut || time <= 0.0f; }
  // The blend weight of the incoming camera after t of time seconds (0..1).
  float Weight(float elapsed) const;
};

}  // namespace engine
