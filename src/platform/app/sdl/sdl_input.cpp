#include "platform/app/sdl/sdl_input.h"

#include <SDL.h>

#include "platform/input/input_system.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode key, SDL_Scancode scancode) {
  if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the back button of phones
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      break;
  }
  return scancode == SDL_SCANCODE_AC_BACK ? KeyCode::Escape : KeyCode::None;
}

}  // namespace

void SdlInput::Handle(const void* raw, float sx, float sy, int dw, int dh) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    // The mouse. SDL also reports touches as mouse events (which == SDL_TOUCH_MOUSEID); those are
    // skipped, touches are taken from the finger events below so one press counts once.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (_fingerActive) break;
      {
        glm::vec2 p(float(e.button.x) * sx, float(e.button.y) * sy);
        _input.Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(p) : InputEvent::Up(p));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || _fingerActive) break;
      _input.Push(InputEvent::Move({float(e.motion.x) * sx, float(e.motion.y) * sy}));
      break;
    // Fingers: the first finger down is the primary pointer until it lifts.
    case SDL_FINGERDOWN:
      if (_fingerActive) break;
      _fingerActive = true;
      _finger = (long long)e.tfinger.fingerId;
      _input.Push(InputEvent::Down({e.tfinger.x * float(dw), e.tfinger.y * float(dh)}));
      break;
    case SDL_FINGERMOTION:
      if (!_fingerActive || (long long)e.tfinger.fingerId != _finger) break;
      _input.Push(InputEvent::Move({e.tfinger.x * float(dw), e.tfinger.y * float(dh)}));
      break;
    case SDL_FINGERUP:
      if (!_fingerActive || (long long)e.tfinger.fingerId != _finger) break;
      _fingerActive = false;
      _input.Push(InputEvent::Up({e.tfinger.x * float(dw), e.tfinger.y * float(dh)}));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      KeyCode k = MapKey(e.key.keysym.sym, e.key.keysym.scancode);
      if (k == KeyCode::None) break;
      _input.Push(e.type == SDL_KEYDOWN ? InputEvent::KeyPress(k) : InputEvent::KeyRelease(k));
      break;
    }
    case SDL_WINDOWEVENT:
      // Focus gone, or the window hidden or minimised: what is held will not be released here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        _input.LoseFocus();
        _fingerActive = false;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
