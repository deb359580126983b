#pragma once
// InputEvent: one raw change of the pointer or of a key, as the window backend or an input script
// reports it. Positions are screen pixels with the origin at the top-left corner, y growing
// downwards (the convention of the whole engine: pointer, cameras' screen points and canvases).
#include <glm/vec2.hpp>

#include "platform/input/key_code.h"

namespace engine {

// FocusLost: the window or page lost the player's attention (focus went elsewhere, it was hidden or
// minimised, a phone went to its home screen).
enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FocusLost };

struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  glm::vec2 position{0.0f};     // pointer events
  KeyCode key = KeyCode::None;  // key events

  static InputEvent Down(glm::vec2 p) { return {InputEventKind::PointerDown, p, KeyCode::None}; }
  static InputEvent Move(glm::vec2 p) { return {InputEventKind::PointerMove, p, KeyCode::None}; }
  static InputEvent Up(glm::vec2 p) { return {InputEventKind::PointerUp, p, KeyCode::None}; }
  static InputEvent KeyPress(KeyCode k) { return {InputEventKind::KeyDown, {}, k}; }
  static InputEvent KeyRelease(KeyCode k) { return {InputEventKind::KeyUp, {}, k}; }
  static InputEvent FocusLost() { return {InputEventKind::FocusLost, {}, KeyCode::None}; }
};

}  // namespace engine
