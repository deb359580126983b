#pragma once
// ValueTween<T>: a tween of one value reached through a setter (and a getter for the start value).
// T is float, int (rounded to the nearest), glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat
// (rotations, along the shortest arc). Vectors and floats follow back and elastic curves past their
// ends; quaternions too (the arc is extended).
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween.h"

namespace engine {

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

// The ends are exact: a + (b - a) * 1 need not come out as b in floating point, and a finished
// tween must rest on its end value (and a yoyo's return on its start).
template <class V>
V ExactEnds(V a, V b, float t, V between) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return between;
}

inline float TweenLerp(float a, float b, float t) {
  return ExactEnds(a, b, t, a + (b - a) * t);
}
// In double: b - a of two ints need not fit an int. The result lies between a and b (t in 0..1).
inline int TweenLerp(int a, int b, float t) {
  return int(std::lround(double(a) + (double(b) - double(a)) * double(t)));
}
inline glm::vec2 TweenLerp(glm::vec2 a, glm::vec2 b, float t) {
  return ExactEnds(a, b, t, a + (b - a) * t);
}
inline glm::vec3 TweenLerp(glm::vec3 a, glm::vec3 b, float t) {
  return ExactEnds(a, b, t, a + (b - a) * t);
}
inline glm::vec4 TweenLerp(glm::vec4 a, glm::vec4 b, float t) {
  return ExactEnds(a, b, t, a + (b - a) * t);
}
// Spherical interpolation the short way round (q and -q are the same rotation).
glm::quat TweenLerp(glm::quat a, glm::quat b, float t);

template <TweenValue T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // With a getter the start value is read when the tween starts (after its delay); without one the
  // given start value is used.
  ValueTween(Getter getter, Setter setter, T start, T end, float duration)
      : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _start(start), _end(end) {}

  T startValue() const { return _start; }
  T endValue() const { return _end; }
  // Changes the start value (also for the next restarts) and stops reading it from the getter.
  ValueTween& SetStartValue(T start) {
    _start = start;
    _getter = nullptr;
    return *this;
  }
  ValueTween& SetEndValue(T end) {
    _end = end;
    return *this;
  }

 protected:
  void Setup() override {
    if (_getter) _start = _getter();
  }
  void Apply(float progress) override {
    if (_setter) _setter(TweenLerp(_start, _end, progress));
  }
  void ReleaseTarget() override {
    _getter = nullptr;
    _setter = nullptr;
  }

 private:
  Getter _getter;
  Setter _setter;
  T _start;
  T _end;
};

// A tween with no value: waits its duration, then completes (a timer with callbacks).
class EmptyTween final : public Tween {
 public:
  explicit EmptyTween(float duration) : Tween(duration) {}

 protected:
  void Apply(float) override {}
};

}  // namespace engine
