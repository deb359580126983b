/*
 * Builds and runs the notice line for failed saves. Create makes a canvas root with a hidden line
 * and its label; OnEnable subscribes to the save failure event. Each failure, or a direct
 * ShowMessage call, sets the text, shows the line and starts a timer, which OnUpdate runs down
 * before hiding the line again.
 */
#include "game/ui/save_failed_notice.h"

#include <algorithm>

#include "game/persistence/save_report.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace game {

SaveFailedNotice& SaveFailedNotice::Create() {
  engine::GameObject* root =
      engine::GameObject::CreateInScene("SaveFailedNotice", engine::Engine::Get().scenes().persistentScene());
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->sortingOrder = 29000;  // above the game's screens, below a rewarded video
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  scaler->matchWidthOrHeight = 0.5f;
  canvas->rectTransform();

  engine::GameObject* line = engine::GameObject::Create("Line", &root->transform());
  auto* rect = line->AddComponent<engine::ui::RectTransform>();
  // Anchor and pivot share x = 0.5, so the line stays centered when ShowMessage changes its width.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
  rect->pivot = {0.5f, 0.0f};
  rect->sizeDelta = {420.0f, 52.0f};
  rect->anchoredPosition = {0.0f, 16.0f};
  line->AddComponent<engine::ui::Image>()->color = {0.55f, 0.08f, 0.08f, 0.85f};
  engine::GameObject* text = engine::GameObject::Create("Text", &line->transform());
  text->AddComponent<engine::ui::RectTransform>()->StretchToParent();
  auto* label = text->AddComponent<engine::ui::Label>();
  label->text = kText;
  label->fontSize = 30.0f;
  label->bold = true;
  line->SetActive(false);

  // The component sits on the root, not on the line, so hiding the line does not switch off the
  // component that has to show it again.
  auto* notice = root->AddComponent<SaveFailedNotice>();
  notice->_line = engine::Handle<engine::GameObject>(line);
  notice->_label = engine::Handle<engine::ui::Label>(label);
  return *notice;
}

void SaveFailedNotice::OnEnable() {
  // The event's string is not shown; the line has the fixed text whatever the failure reports.
  WhileEnabled(SaveFailed().Subscribe([this](const std::string&) { Show(); }));
}

void SaveFailedNotice::Show() {
  ShowMessage(kText);
}

// A call while the line is showing replaces the text and restarts the full time. The width factor
// 16.5 is 0.55 times the font size of 30 set in Create, so the two must change together. Up to 23
// characters keep the width of 420 (40 + 379.5 is less); 24 give 40 + 396 = 436.
void SaveFailedNotice::ShowMessage(const std::string& text) {
  _remaining = kSeconds;
  if (_label) _label->text = text;
  if (_line) {
    // Wide enough for the text at its font size (about 0.55 of it per character), at least as wide
    // as the short save line.
    if (auto* rect = _line->GetComponent<engine::ui::RectTransform>())
      rect->sizeDelta.x = std::max(420.0f, 40.0f + 16.5f * float(text.size()));
    _line->SetActive(true);
  }
}

std::string SaveFailedNotice::text() const {
  return _label ? _label->text : std::string();
}

void SaveFailedNotice::OnUpdate() {
  // Once the time has run out this returns early, so the line is hidden once per message and not
  // on every frame.
  if (_remaining <= 0.0f) return;
  _remaining -= engine::Time::unscaledDeltaTime();
  if (_remaining <= 0.0f && _line) _line->SetActive(false);
}

}  // namespace game
