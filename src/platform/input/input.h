#pragma once
// Input: what game code reads about the primary pointer and the keyboard in the current frame.
// The primary pointer is the left mouse button or the first finger on the screen; a touch counts as
// the primary button. Button 0 is the only pointer button the engine reports.
//
// Positions are screen pixels (drawable pixels, not window points) with the origin at the top-left
// corner and y growing downwards; Camera::WorldToScreenPoint and the interface canvases use the same.
//
// The state changes only in the input phase of a frame (see InputSystem), so every hook of one frame
// sees the same values. With no InputSystem in the engine every query reads as "nothing pressed".
#include <glm/vec2.hpp>

#include "platform/input/key_code.h"

namespace engine {

class Input {
 public:
  static bool GetMouseButton(int button);      // held now
  static bool GetMouseButtonDown(int button);  // went down in this frame
  static bool GetMouseButtonUp(int button);    // went up in this frame
  static glm::vec2 mousePosition();            // last known pointer position
  static int touchCount();                     // 1 while the primary pointer is held, else 0

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // The window or page lost focus or was hidden in this frame (the game pauses a match then).
  static bool focusLost();
};

}  // namespace engine
