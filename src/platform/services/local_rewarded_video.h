#pragma once
// LocalRewardedVideo: the stand-in for an advertising service's rewarded videos.
//
//   Interactive  a full-screen overlay with a countdown ring and a close button. When the
//                countdown (real time, unaffected by pause or slow motion) completes the reward is
//                earned; closing answers closed. Closing early answers closed without a reward.
//   Earned / Closed / Failed   no overlay: the next frame answers as told (headless runs, tests).
// A request is answered at most once, never from inside ShowRewardedVideo: earned then closed, closed
// alone, or failed. One request at a time: a request made before the previous one is answered
// replaces it (a showing video starts again for the new request), and the previous caller is never
// answered.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/subscription.h"
#include "platform/services/rewarded_video.h"

namespace engine {

class GameObject;
namespace ui {
class Label;
class Image;
}  // namespace ui

class LocalRewardedVideo : public IRewardedVideoService {
 public:
  enum class Mode { Interactive, Earned, Closed, Failed };

  explicit LocalRewardedVideo(Mode mode = Mode::Interactive, float countdownSeconds = 5.0f);
  ~LocalRewardedVideo() override;

  void ShowRewardedVideo(const std::string& placement, IRewardedVideoListener& listener) override;
  bool IsShowing() const override { return _current.has_value(); }

  // One frame of real time (the services system calls it in the update phase).
  void Update(float unscaledDeltaTime);
  // The overlay's close button.
  void Close();

  Mode mode() const { return _mode; }
  void SetMode(Mode mode) { _mode = mode; }
  float countdownSeconds() const { return _seconds; }
  float remaining() const;
  GameObject* overlay() const { return _overlay.get(); }

 private:
  enum class Answer { EarnedAndClosed, Closed, Failed };
  struct Request {
    IRewardedVideoListener* listener;
    std::string placement;
    float elapsed = 0.0f;
    bool earned = false;
  };
  void Queue(IRewardedVideoListener& listener, Answer answer);
  void BuildOverlay();
  void DestroyOverlay();
  void RefreshOverlay();

  Mode _mode;
  float _seconds;
  std::optional<Request> _current;
  std::vector<std::pair<IRewardedVideoListener*, Answer>> _answers;
  Handle<GameObject> _overlay;
  Handle<ui::Label> _countdownLabel;
  Subscription _closeClick;
  Handle<ui::Image> _ring;
};

}  // namespace engine
