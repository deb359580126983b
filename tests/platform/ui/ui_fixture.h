#pragma once
// UiTest: an engine with the interface types registered, a screen of a chosen size, and helpers that
// build elements in code and press the pointer at points.
#include <glm/vec2.hpp>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1280, 720);
    engine::ui::RegisterUiComponents(engine());
    ui().SetPointerSource({});  // tests press the pointer themselves
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::Set(1280, 720);
  }

  engine::ui::UiSystem& ui() { return engine::ui::UiSystem::Get(); }

  engine::GameObject* MakeCanvas(glm::vec2 reference = {1280, 720}, float match = 0.0f, int order = 0) {
    auto* o = engine::GameObject::Create("Canvas");
    auto* canvas = o->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = order;
    auto* scaler = o->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = reference;
    scaler->matchWidthOrHeight = match;
    canvas->rectTransform();
    return o;
  }

  // An element anchored to a point of its parent.
  engine::ui::RectTransform* MakeRect(engine::GameObject* parent, const char* name, glm::vec2 anchor,
                                      glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
    auto* o = engine::GameObject::Create(name, &parent->transform());
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }

  void Press(glm::vec2 p) { ui().ProcessPointer({p, true, true, false}); }
  void Hold(glm::vec2 p) { ui().ProcessPointer({p, true, false, false}); }
  void Release(glm::vec2 p) { ui().ProcessPointer({p, false, false, true}); }
  void Tap(glm::vec2 p) {
    Press(p);
    Release(p);
  }
};

}  // namespace ui_testing
