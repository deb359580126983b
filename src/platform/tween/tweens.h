#pragma once
// Tweens: the factories of tweens and the settings shared by all of them. Include this header to
// animate values; every factory adds the tween system to the current engine if it is not there yet
// and starts the tween playing at once (it first moves in the next tween update of its phase).
//
//   Tweens::FromTo(1.0f, 0.07f, 1.0f, [](float s) { Time::SetTimeScale(s); })
//       ->SetEase(Ease::OutQuint).SetPhase(TweenPhase::Late).SetRealTime().SetAutoKill(false);
//   Tweens::To([&] { return ik; }, [&](float v) { ik = v; }, 1.0f, 0.5f)->SetLoops(2, LoopType::Yoyo);
//   Tweens::Wait(2.0f)->OnComplete([&] { ... });
//   Tweens::Sequence()->Append(first).AppendInterval(0.5f).AppendCallback([&] { ... }).Append(second);
//   Tweens::LocalScale(image.transform(), glm::vec3(1.2f), 0.4f)->SetLoops(-1, LoopType::Yoyo);
//   Tweens::LocalRotateEuler(marker.transform(), {0, 600, 0}, 2.3f);  // a spin of 600 degrees
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_sequence.h"
#include "platform/tween/value_tween.h"

namespace engine {

class Transform;

class Tweens {
 public:
  // From the getter's current value (read when the tween starts) to end. The value type is the
  // getter's return type.
  template <class Getter, class Setter>
  static auto To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end,
                 float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(TweenValue<T>, "tweens animate float, int, glm::vec2/3/4 or glm::quat values");
    auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, end, duration);
    Launch(tween);
    return tween;
  }

  // From start to end; the value type is the start value's type.
  template <TweenValue T, class Setter>
  static std::shared_ptr<ValueTween<T>> FromTo(T start, std::type_identity_t<T> end, float duration,
                                               Setter setter) {
    auto tween = std::make_shared<ValueTween<T>>(nullptr, std::move(setter), start, end, duration);
    Launch(tween);
    return tween;
  }

  // Waits for the given seconds, then completes.
  static std::shared_ptr<Tween> Wait(float seconds, Tween::Callback onComplete = {});
  // An empty sequence to append tweens, intervals and callbacks to (tween_sequence.h).
  static std::shared_ptr<TweenSequence> Sequence();

  // Transform values, linked to the transform's object (killed with it).
  static std::shared_ptr<ValueTween<glm::vec3>> Move(Transform& transform, glm::vec3 end, float duration);
  static std::shared_ptr<ValueTween<glm::vec3>> LocalMove(Transform& transform, glm::vec3 end,
                                                          float duration);
  static std::shared_ptr<ValueTween<glm::quat>> LocalRotate(Transform& transform, glm::quat end,
                                                            float duration);
  // Rotation by Euler angles in degrees, each axis moving by its own difference, so an angle past
  // 180 (a 600 degree spin) turns that far instead of taking the shortest way.
  static std::shared_ptr<ValueTween<glm::vec3>> LocalRotateEuler(Transform& transform, glm::vec3 endDegrees,
                                                                 float duration);
  // A turn by degrees about an axis of the transform's parent space, from its rotation at the start.
  static std::shared_ptr<ValueTween<float>> LocalRotateAround(Transform& transform, glm::vec3 axis,
                                                              float degrees, float duration);
  static std::shared_ptr<ValueTween<glm::vec3>> LocalScale(Transform& transform, glm::vec3 end,
                                                           float duration);

  // The ease of tweens that set none; OutQuad unless changed.
  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);
  static void KillAll(bool complete = false);

 private:
  static void Launch(const std::shared_ptr<Tween>& tween);
};

}  // namespace engine
