#pragma once
// TweenSequence: tweens, pauses and callbacks played one after another as one tween.
//
//   auto s = Tweens::Sequence();
//   s->Append(Tweens::LocalScale(t, glm::vec3(1.2f), 0.2f)).AppendInterval(0.5f)
//       .AppendCallback([] { ... }).Append(Tweens::LocalScale(t, glm::vec3(1.0f), 0.2f));
//   s->SetLoops(3).SetRealTime();
//
// An appended tween leaves the tween system: the sequence moves it on its own clock, so the child's
// phase and real-time settings no longer matter, while its delay, ease, loops and callbacks do. The
// sequence's own settings (delay, loops, phase, real time, callbacks, pause, restart, kill) apply to
// the whole; its ease is ignored and yoyo loops play as restart loops. Children are not auto-killed
// when they complete (a loop or restart plays them again); killing the sequence kills them.
// Append everything before the sequence first moves; a child must not loop endlessly.
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace engine {

class TweenSequence final : public Tween {
 public:
  TweenSequence();

  TweenSequence& Append(std::shared_ptr<Tween> tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(Callback callback);

 protected:
  void Apply(float progress) override;
  void ReleaseTarget() override;

 private:
  struct Item {
    float offset;
    float length;
    std::shared_ptr<Tween> tween;  // empty for intervals and callbacks
    Callback callback;
    bool fired = false;
  };
  void Drive(float to);
  void RewindChildren();

  std::vector<Item> _items;
  float _time = 0.0f;  // where the children have been moved to
  int _loop = 0;       // the sequence loop the children are in
};

}  // namespace engine
