/*
 * Stands in for a rewarded video ad. The fixed modes queue an answer that the next Update
 * delivers, so a listener is never called from inside ShowRewardedVideo. The interactive mode
 * keeps one current request and shows an overlay with a countdown: Update grants the reward when
 * the time is up, and Close, run by the close button, ends the request. Listeners are held as
 * plain pointers and must stay alive until they are answered or replaced.
 */
#include "platform/services/local_rewarded_video.h"
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

ui::RectTransform& AddRect(GameObject& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0}) {
  auto* rt = o.AddComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return *rt;
}

// Places the text in a box 1000 units wide and 1.4 times the font size high, so size 54 gets a
// height of 75.6.
ui::Label& AddLabel(GameObject& parent, const char* name, const std::string& text, float size,
                    glm::vec2 position, bool bold) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  AddRect(*o, {0.5f, 0.5f}, {1000.0f, size * 1.4f}, position);
  auto* label = o->AddComponent<ui::Label>();
  label->text = text;
  label->fontSize = size;
  label->bold = bold;
  return *label;
}

}  // namespace

// A negative countdown becomes 0, which earns the reward on the first Update.
LocalRewardedVideo::LocalRewardedVideo(Mode mode, float countdownSeconds)
    : _mode(mode), _seconds(std::max(0.0f, countdownSeconds)) {}

LocalRewardedVideo::~LocalRewardedVideo() {
  // The overlay belongs to the engine, so it is left alone when this object outlives the engine.
  if (Engine::HasCurrent()) DestroyOverlay();
}

void LocalRewardedVideo::Queue(IRewardedVideoListener& listener, Answer answer) {
  _answers.push_back({&listener, answer});
}

void LocalRewardedVideo::ShowRewardedVideo(const std::string& placement, IRewardedVideoListener& listener) {
  // The earlier request, still unanswered, is dropped: only the newest caller hears back.
  _answers.clear();
  // The overlay is already up and is reused: the new request takes over with its own elapsed time,
  // and the replaced listener gets no call.
  if (_current) {
    Debug::Log("Rewarded video: '" + placement + "' replaces '" + _current->placement + "'");
    _current = Request{&listener, placement};
    RefreshOverlay();
    return;
  }
  switch (_mode) {
    case Mode::Earned:
      Queue(listener, Answer::EarnedAndClosed);
      return;
    case Mode::Closed:
      Queue(listener, Answer::Closed);
      return;
    case Mode::Failed:
      Queue(listener, Answer::Failed);
      return;
    case Mode::Interactive:
      break;
  }
  // Set before building, because RefreshOverlay, called at the end of BuildOverlay, does nothing
  // without a current request.
  _current = Request{&listener, placement};
  try {
    BuildOverlay();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Rewarded video: cannot show the overlay: ") + e.what());
    // Undoes the half-made state: without the reset, Update would go on counting down and grant a
    // reward for an overlay that was never shown.
    _current.reset();
    DestroyOverlay();
    Queue(listener, Answer::Failed);
  }
}

float LocalRewardedVideo::remaining() const {
  return _current ? std::max(0.0f, _seconds - _current->elapsed) : 0.0f;
}

void LocalRewardedVideo::Update(float dt) {
  // Answers queued by earlier requests; a listener may ask again while being answered.
  auto answers = std::move(_answers);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Answers queued by
  // listeners during the loop land here and wait for the next Update, which also keeps the loop's
  // own list unchanged.
  _answers.clear();
  for (auto& [listener, answer] : answers) {
    switch (answer) {
      case Answer::EarnedAndClosed:
        // The reward comes before the close, the same order as in an interactive run watched to
        // the end.
        listener->RewardEarned();
        listener->RewardAdClosed();
        break;
      case Answer::Closed:
        listener->RewardAdClosed();
        break;
      case Answer::Failed:
        listener->RewardFailedToShow();
        break;
    }
  }
  if (!_current) return;
  _current->elapsed += dt;
  if (!_current->earned && _current->elapsed >= _seconds) {
    // Marked before the call, since the listener may replace or close the request from inside
    // RewardEarned. Setting it afterwards could mark the new request as earned or touch an empty
    // one. The overlay stays up until Close.
    _current->earned = true;
    _current->listener->RewardEarned();
  }
  RefreshOverlay();
}

void LocalRewardedVideo::Close() {
  if (!_current) return;
  // The listener is saved and all state cleared before it is called, so it can ask for another
  // video right away without this function tearing down the new overlay. Closing before the
  // countdown ends sends RewardAdClosed with no RewardEarned.
  IRewardedVideoListener* listener = _current->listener;
  _current.reset();
  DestroyOverlay();
  listener->RewardAdClosed();
}

void LocalRewardedVideo::BuildOverlay() {
  Engine& engine = Engine::Get();
  GameObject* root = GameObject::CreateInScene("RewardedVideoOverlay", engine.scenes().persistentScene());
  // Stored at once, so that if a later step throws, DestroyOverlay can still find the root.
  _overlay = Handle<GameObject>(root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = 30000;  // above every screen of the game
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  scaler->matchWidthOrHeight = 0.5f;
  canvas->rectTransform();

  // The backdrop catches every press, so nothing under the overlay reacts while it is up.
  GameObject* backdrop = GameObject::Create("Backdrop", &root->transform());
  backdrop->AddComponent<ui::RectTransform>()->StretchToParent();
  backdrop->AddComponent<ui::Image>()->color = {0.02f, 0.03f, 0.06f, 0.94f};

  AddLabel(*root, "Title", "Rewarded video", 54.0f, {0.0f, -190.0f}, true);

  GameObject* ringBack = GameObject::Create("RingBack", &root->transform());
  AddRect(*ringBack, {0.5f, 0.5f}, {220.0f, 220.0f});
  auto* ringBackImage = ringBack->AddComponent<ui::Image>();
  ringBackImage->sprite = ui::UiSystem::Get().sprites().Get("ring");
  ringBackImage->color = {1.0f, 1.0f, 1.0f, 0.12f};
  ringBackImage->raycastTarget = false;

  GameObject* ring = GameObject::Create("Ring", &root->transform());
  AddRect(*ring, {0.5f, 0.5f}, {220.0f, 220.0f});
  auto* ringImage = ring->AddComponent<ui::Image>();
  ringImage->sprite = ui::UiSystem::Get().sprites().Get("ring");
  ringImage->type = ui::Image::Type::Filled;
  ringImage->fillMethod = ui::Image::FillMethod::Radial360;
  ringImage->fillAmount = 0.0f;
  ringImage->color = {1.0f, 0.80f, 0.16f, 1.0f};
  ringImage->raycastTarget = false;
  _ring = Handle<ui::Image>(ringImage);

  auto& countdown = AddLabel(*ring, "Countdown", "", 72.0f, {0.0f, 0.0f}, true);
  // Handles rather than pointers, since the overlay's objects can be destroyed while this object
  // lives on; RefreshOverlay tests each before use.
  _countdownLabel = Handle<ui::Label>(&countdown);
  AddLabel(*root, "Hint", "Watch to the end to earn the reward", 30.0f, {0.0f, 170.0f}, false).color = {
      0.8f, 0.8f, 0.85f, 1.0f};

  GameObject* close = GameObject::Create("Close", &root->transform());
  AddRect(*close, {1.0f, 0.0f}, {72.0f, 72.0f}, {-60.0f, 60.0f});
  auto* closeImage = close->AddComponent<ui::Image>();
  closeImage->sprite = ui::UiSystem::Get().sprites().Get("close");
  auto* button = close->AddComponent<ui::Button>();
  // The callback captures this, so its subscription is kept in a member instead of being left to
  // run on its own.
  _closeClick = button->onClick.Subscribe([this] { Close(); });
  // Fills in the empty countdown text now rather than at the next Update.
  RefreshOverlay();
}

void LocalRewardedVideo::RefreshOverlay() {
  if (!_current) return;
  // With a 5 second countdown and 1.2 seconds elapsed, 3.8 are left: the label rounds up to "4"
  // and the ring is filled to 1 - 3.8 / 5 = 0.24. Rounding up keeps "0" from showing while time
  // remains.
  float left = remaining();
  if (ui::Label* label = _countdownLabel.get())
    label->text = _current->earned ? "OK" : std::to_string(int(std::ceil(left)));
  // A countdown of 0 shows a full ring instead of dividing by zero.
  if (ui::Image* ring = _ring.get()) ring->fillAmount = _seconds > 0.0f ? 1.0f - left / _seconds : 1.0f;
}

void LocalRewardedVideo::DestroyOverlay() {
  if (GameObject* o = _overlay.get()) GameObject::Destroy(o);
  // Clearing the handle makes a repeated call harmless, such as the destructor running after
  // Close.
  _overlay = {};
}

}  // namespace engine
