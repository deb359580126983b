/*
 * Turns a character's model into a view direction; without a model the result is the zero vector,
 * which cannot be normalized.
 */
#include "game/actors/view_control.h"

#include "game/actors/not_implemented_error.h"
#include "platform/core/game_object.h"

namespace game {

void ViewControl::Dispose() {
  throw NotImplementedError("ViewControl.Dispose");
}

glm::vec3 ViewControl::GetViewVector() const {
  engine::GameObject* model = _model.get();
  return model ? model->transform().forward() : glm::vec3(0.0f);
}

}  // namespace game
