#pragma once
// Registers the interface component types for scene and template files, and adds the interface
// system to the engine (so that it exists before any element needs it). Fields, by type:
//   RectTransform   anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition ([x, y]), stretch (bool)
//   Canvas          renderMode (0 overlay, 1 camera), sortingOrder, worldCamera
//   CanvasGroup     alpha, interactable, blocksRaycasts, ignoreParentGroups
//   CanvasScaler    uiScaleMode (0 constant, 1 scale with screen), scaleFactor, referenceResolution,
//                   matchWidthOrHeight
//   Image           color [r, g, b, a], raycastTarget, sprite (built-in name or PNG asset path),
//                   imageType (0 simple, 1 sliced, 2 filled), fillMethod (0 horizontal, 1 vertical,
//                   2 radial), fillOrigin, fillClockwise, fillAmount, preserveAspect
//   Label           text, fontSize, color, alignment (0..8: upper-left .. lower-right), wrap, bold,
//                   shadow, shadowColor, shadowOffset, raycastTarget
//   Button          interactable, pressedColor, disabledColor, onClick and onPointerDown (see ui_actions.h)
//   Slider          value, minValue, maxValue, interactable, direction (0..3), fillRect, handleRect (refs)
//   GridLayoutGroup cellSize, spacing, padding [l, t, r, b], constraintCount
//   WorldFollower   target (ref), worldOffset, screenOffset, hideWhenBehind
namespace engine {
class Engine;
}

namespace engine::ui {

void RegisterUiComponents(Engine& engine);

}  // namespace engine::ui
