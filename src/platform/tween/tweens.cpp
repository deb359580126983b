/*
 * Builds tweens, hands them to the current engine's tween system and interpolates rotations. The
 * transform factories wrap a raw Transform pointer in a getter and a setter and pass both to To,
 * which ends in Launch, where the tween gets its default ease and is registered. They then link
 * the tween to the transform's object, because the captured pointer does not keep the transform
 * alive. The default ease and KillAll act on that same system.
 */
#include "platform/tween/tweens.h"

#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"

namespace engine {

glm::quat TweenLerp(glm::quat a, glm::quat b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  // From no turn to 270 degrees about an axis the dot is cos 135°, about -0.71. Negated, it is
  // 0.71, so the object turns 90 degrees the other way.
  if (glm::dot(a, b) < 0.0f) b = -b;
  float cosine = std::min(1.0f, glm::dot(a, b));
  if (cosine > 0.9995f) return glm::normalize(a + (b - a) * t);  // nearly equal: avoid dividing by ~0
  float angle = std::acos(cosine);
  return (a * std::sin((1.0f - t) * angle) + b * std::sin(t * angle)) / std::sin(angle);
}

void Tweens::Launch(const std::shared_ptr<Tween>& tween) {
  TweenSystem& system = TweenSystem::Get();
  // Overwrites the ease, so this has to run before the caller chains SetEase.
  tween->_ease = system.defaultEase;
  tween->_system = system.link();
  system.Register(tween);
}

std::shared_ptr<Tween> Tweens::Wait(float seconds, Tween::Callback onComplete) {
  auto tween = std::make_shared<EmptyTween>(seconds);
  Launch(tween);
  if (onComplete) tween->OnComplete(std::move(onComplete));
  return tween;
}

std::shared_ptr<TweenSequence> Tweens::Sequence() {
  auto sequence = std::make_shared<TweenSequence>();
  // The duration is still 0 here and grows with each append, so fill the sequence before the next
  // tween update.
  Launch(sequence);
  return sequence;
}

std::shared_ptr<ValueTween<glm::vec3>> Tweens::Move(Transform& transform, glm::vec3 end, float duration) {
  Transform* t = &transform;
  auto tween = To([t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, end, duration);
  tween->SetLink(transform.gameObject());
  return tween;
}

std::shared_ptr<ValueTween<glm::vec3>> Tweens::LocalMove(Transform& transform, glm::vec3 end,
                                                         float duration) {
  Transform* t = &transform;
  auto tween =
      To([t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, end, duration);
  tween->SetLink(transform.gameObject());
  return tween;
}

std::shared_ptr<ValueTween<glm::quat>> Tweens::LocalRotate(Transform& transform, glm::quat end,
                                                           float duration) {
  Transform* t = &transform;
  auto tween = To([t] { return t->localRotation(); },
                  [t](glm::quat v) { t->SetLocalRotation(glm::normalize(v)); }, end, duration);
  tween->SetLink(transform.gameObject());
  return tween;
}

std::shared_ptr<ValueTween<glm::vec3>> Tweens::LocalRotateEuler(Transform& transform, glm::vec3 endDegrees,
                                                                float duration) {
  Transform* t = &transform;
  // Each axis is interpolated as a plain number: from a reading of 350 to an end of 10 it turns
  // back through 340 degrees.
  auto tween = To([t] { return t->localEulerAngles(); }, [t](glm::vec3 v) { t->SetLocalEulerAngles(v); },
                  endDegrees, duration);
  tween->SetLink(transform.gameObject());
  return tween;
}

std::shared_ptr<ValueTween<float>> Tweens::LocalRotateAround(Transform& transform, glm::vec3 axis,
                                                             float degrees, float duration) {
  Transform* t = &transform;
  // Normalizing a zero axis would give NaN, so a near-zero one falls back to the Y axis.
  const glm::vec3 unit = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
  // The rotation at the start, read when the tween starts (after its delay) through the getter.
  auto start = std::make_shared<glm::quat>(transform.localRotation());
  // Getter and setter are separate closures, so they share the start rotation through a pointer.
  // The value read at creation counts only if SetStartValue drops the getter.
  auto tween = To(
      [t, start] {
        *start = t->localRotation();
        return 0.0f;
      },
      [t, start, unit](float angle) {
        // Multiplying on the left turns about the parent's axes; on the right it would use the
        // transform's own.
        t->SetLocalRotation(glm::angleAxis(glm::radians(angle), unit) * *start);
      },
      degrees, duration);
  tween->SetLink(transform.gameObject());
  return tween;
}

std::shared_ptr<ValueTween<glm::vec3>> Tweens::LocalScale(Transform& transform, glm::vec3 end,
                                                          float duration) {
  Transform* t = &transform;
  auto tween = To([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, end, duration);
  tween->SetLink(transform.gameObject());
  return tween;
}

Ease Tweens::DefaultEase() {
  return TweenSystem::Get().defaultEase;
}

void Tweens::SetDefaultEase(Ease ease) {
  TweenSystem::Get().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

void Tweens::KillAll(bool complete) {
  // Tweens that have already left the running list, such as ones paused since an earlier pass, are
  // not reached.
  TweenSystem::Get().KillAll(complete);
}

}  // namespace engine
