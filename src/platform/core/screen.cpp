/*
 * Keeps one process-wide size and scale in a function-local static, created on first use, so
 * readers get defaults until Set runs.
 */
#include "platform/core/screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 1.0f;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
float Screen::dpiScale() {
  return S().dpi;
}
// Non-positive sizes become 1, so width divided by height stays finite.
void Screen::Set(int width, int height, float dpiScale) {
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
  S().dpi = dpiScale > 0 ? dpiScale : 1.0f;
}

}  // namespace engine
