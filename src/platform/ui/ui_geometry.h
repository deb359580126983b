#pragma once
// Geometry of single elements, appended to the frame's batch (used by UiSystem::BuildBatch).
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_types.h"

namespace engine::ui {

class Image;
class Label;
class RectTransform;
class SpriteLibrary;
class FontLibrary;

void AppendImage(UiBatch& batch, const Image& image, const RectTransform& rt, Color tint,
                 const SpriteLibrary& sprites);
void AppendLabel(UiBatch& batch, const Label& label, const RectTransform& rt, Color tint, FontLibrary& fonts);

}  // namespace engine::ui
