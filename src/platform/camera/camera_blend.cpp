/*
 * Turns the seconds since a blend began into the incoming camera's weight, clamped to 0..1; cuts
 * return before the division, so a zero time never divides.
 */
#include "platform/camera/camera_blend.h"

#include <algorithm>

namespace engine {

float CameraBlend::Weight(float elapsed) const {
  if (isCut()) return 1.0f;
  float t = std::clamp(elapsed / time, 0.0f, 1.0f);
  switch (style) {
    case BlendStyle::Cut:
      return 1.0f;
    case BlendStyle::Linear:
      return t;
    case BlendStyle::EaseIn:
      return t * t;
    case BlendStyle::EaseOut:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendStyle::EaseInOut:
      return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

}  // namespace engine
