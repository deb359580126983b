/*
 * Teaches the component registry to fill interface components from scene data.
 * RegisterUiComponents brings up the UI system and then runs four grouping functions, which give
 * the registry one reader callback per component type. Readers mostly write straight into public
 * fields; a setter is used where a value needs checking or loading, and button bindings become
 * event subscriptions that end in UiActions::Invoke.
 */
#include "platform/ui/ui_components.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/field_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_actions.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/world_follower.h"

namespace engine::ui {

namespace {

// Reads the fields Image and Label share through Graphic, so both accept the same names for them.
void ReadGraphic(FieldReader& f, Graphic& g) {
  f.Field("color", g.color);
  f.Field("raycastTarget", g.raycastTarget);
}

// Turns each record of the array into a subscription on event. The subscriptions go into calls,
// which belongs to the component, so their lifetime is tied to it.
void ReadCalls(FieldReader& f, const char* name, Event<>& event, std::vector<Subscription>& calls) {
  f.RecordArray(name, [&](FieldReader& r, int index) {
    UiCall call;
    GameObject* target = nullptr;
    r.Field("target", target);
    // A handle is stored instead of the raw pointer because the target can be destroyed before the
    // event fires; Invoke then finds it null and logs an error.
    call.target = Handle<GameObject>(target);
    r.Field("component", call.component);
    r.Field("method", call.method);
    r.Field("argument", call.argument);
    // Invoke puts this text directly in front of its messages, hence the closing colon and space.
    // The first onClick record ends in "onClick[0]: ".
    call.where = f.Where() + name + "[" + std::to_string(index) + "]: ";
    // Only missing names are caught while reading. Whether the operation is registered is not
    // known until Invoke looks it up.
    if (call.component.empty() || call.method.empty()) r.Fail("method", "needs \"component\" and \"method\"");
    // The lambda holds its own copy of call, since the local one is gone by the time the event is
    // raised.
    calls.push_back(event.Subscribe([call] { UiActions::Invoke(call); }));
  });
}

void RegisterCanvases(ComponentRegistry& r) {
  r.Register<RectTransform>("RectTransform",
                            [](FieldReader& f, RectTransform& c) {
                              bool stretch = false;
                              f.Field("stretch", stretch);
                              // Stretching comes before the individual fields because it
                              // overwrites four of them. In this order a file can ask for stretch
                              // and still set, say, a sizeDelta of its own as a margin.
                              if (stretch) c.StretchToParent();
                              f.Field("anchorMin", c.anchorMin);
                              f.Field("anchorMax", c.anchorMax);
                              f.Field("pivot", c.pivot);
                              f.Field("sizeDelta", c.sizeDelta);
                              f.Field("anchoredPosition", c.anchoredPosition);
                            })
      .Copies(&RectTransform::anchorMin, &RectTransform::anchorMax, &RectTransform::pivot,
              &RectTransform::sizeDelta, &RectTransform::anchoredPosition);
  r.Register<Canvas>("Canvas", [](FieldReader& f, Canvas& c) {
    f.Field("renderMode", c.renderMode);
    f.Field("sortingOrder", c.sortingOrder);
    f.Field("worldCamera", c.worldCamera);
  });
  r.Register<CanvasGroup>("CanvasGroup", [](FieldReader& f, CanvasGroup& c) {
    f.Field("alpha", c.alpha);
    f.Field("interactable", c.interactable);
    f.Field("blocksRaycasts", c.blocksRaycasts);
    f.Field("ignoreParentGroups", c.ignoreParentGroups);
  });
  r.Register<CanvasScaler>("CanvasScaler", [](FieldReader& f, CanvasScaler& c) {
    f.Field("uiScaleMode", c.uiScaleMode);
    f.Field("scaleFactor", c.scaleFactor);
    f.Field("referenceResolution", c.referenceResolution);
    f.Field("matchWidthOrHeight", c.matchWidthOrHeight);
  });
}

void RegisterGraphics(ComponentRegistry& r) {
  r.Register<Image>("Image", [](FieldReader& f, Image& c) {
     ReadGraphic(f, c);
     std::string sprite;
     f.Field("sprite", sprite);
     // With no name given the image keeps its sprite pointer as it is; an image without one is
     // drawn as a plain coloured rectangle.
     if (!sprite.empty()) {
       try {
         c.SetSprite(sprite);
       } catch (const std::exception& e) {
         f.Fail("sprite", e.what());
       }
     }
     f.Field("imageType", c.type);
     f.Field("fillMethod", c.fillMethod);
     f.Field("fillOrigin", c.fillOrigin);
     f.Field("fillClockwise", c.fillClockwise);
     f.Field("fillAmount", c.fillAmount);
     f.Field("preserveAspect", c.preserveAspect);
   }).Copies(&Image::color, &Image::raycastTarget, &Image::sprite, &Image::fillAmount);
  r.Register<Label>("Label", [](FieldReader& f, Label& c) {
     ReadGraphic(f, c);
     f.Field("text", c.text);
     f.Field("fontSize", c.fontSize);
     f.Field("alignment", c.alignment);
     f.Field("wrap", c.wrap);
     f.Field("bold", c.bold);
     f.Field("shadow", c.shadow);
     f.Field("shadowColor", c.shadowColor);
     f.Field("shadowOffset", c.shadowOffset);
   }).Copies(&Label::color, &Label::raycastTarget, &Label::text, &Label::fontSize);
}

void RegisterControls(ComponentRegistry& r) {
  r.Register<Button>("Button", [](FieldReader& f, Button& c) {
    f.Field("interactable", c.interactable);
    f.Field("pressedColor", c.pressedColor);
    f.Field("disabledColor", c.disabledColor);
    // Both events keep their subscriptions in the one sceneCalls list.
    ReadCalls(f, "onClick", c.onClick, c.sceneCalls);
    ReadCalls(f, "onPointerDown", c.onPointerDown, c.sceneCalls);
  });
  r.Register<Slider>("Slider", [](FieldReader& f, Slider& c) {
    f.Field("minValue", c.minValue);
    f.Field("maxValue", c.maxValue);
    f.Field("interactable", c.interactable);
    f.Field("direction", c.direction);
    f.Field("fillRect", c.fillRect);
    f.Field("handleRect", c.handleRect);
    // Range and part references are read above because SetValue clamps and moves the parts: with a
    // range of 0 to 10, a value of 5 set too early would be cut to the default maximum of 1.
    // Starting from the current value also pulls an unspecified one into the new range, so 0
    // becomes 2 for a range of 2 to 5.
    float value = c.value();
    f.Field("value", value);
    c.SetValue(value);
  });
}

void RegisterPlacement(ComponentRegistry& r) {
  r.Register<GridLayoutGroup>("GridLayoutGroup", [](FieldReader& f, GridLayoutGroup& c) {
    f.Field("cellSize", c.cellSize);
    f.Field("spacing", c.spacing);
    f.Field("padding", c.padding);
    f.Field("constraintCount", c.constraintCount);
  });
  r.Register<WorldFollower>("WorldFollower", [](FieldReader& f, WorldFollower& c) {
    GameObject* target = nullptr;
    f.Field("target", target);
    // Assigned only when the field is present; otherwise the null local would wipe out a target
    // the component already has.
    if (f.Has("target")) c.target = Handle<GameObject>(target);
    f.Field("worldOffset", c.worldOffset);
    f.Field("screenOffset", c.screenOffset);
    f.Field("hideWhenBehind", c.hideWhenBehind);
  });
}

}  // namespace

void RegisterUiComponents(Engine& engine) {
  // Called for its side effect of creating the system; the result is not needed.
  UiSystem::Get();
  ComponentRegistry& r = engine.registry();
  RegisterCanvases(r);
  RegisterGraphics(r);
  RegisterControls(r);
  RegisterPlacement(r);
}

}  // namespace engine::ui
