/*
 * Finds a graphic's rectangle on its own object and sets an image's sprite by name through the
 * interface system's sprites.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

void Image::SetSprite(const std::string& name) {
  sprite = name.empty() ? nullptr : UiSystem::Get().sprites().Get(name);
}

}  // namespace engine::ui
