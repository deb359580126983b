#pragma once
// KeyCode: the keys the game reads. The window backend maps its native key codes onto these.
namespace engine {

enum class KeyCode {
  None,
  Space,
  Escape,
  Return,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Count
};

// "space", "escape", "return", "a", "7", "left"... (case-insensitive); KeyCode::None when unknown.
KeyCode KeyFromName(const char* name);
const char* KeyName(KeyCode key);

}  // namespace engine
