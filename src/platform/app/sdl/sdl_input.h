#pragma once
// Internal to the window backend: turns SDL events into the engine's input events.
// Declared with an opaque event pointer so that only sdl_input.cpp includes SDL.
namespace engine {

class InputSystem;

class SdlInput {
 public:
  explicit SdlInput(InputSystem& input) : _input(input) {}
  // event is an SDL_Event*. drawable / window sizes convert window points to drawable pixels.
  void Handle(const void* event, float pixelsPerPointX, float pixelsPerPointY, int drawableWidth,
              int drawableHeight);

 private:
  InputSystem& _input;
  long long _finger = -1;  // the SDL finger id of the primary touch, -1 when none
  bool _fingerActive = false;
};

}  // namespace engine
