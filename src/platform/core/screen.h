#pragma once
// Screen: the size of the drawable area in pixels, set by the window (or headless) backend.
// Cameras take their aspect from it and the interface canvas scales from it.

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpiScale();  // drawable pixels per window point
  static void Set(int width, int height, float dpiScale = 1.0f);
};

}  // namespace engine
