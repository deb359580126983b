#include "platform/tween/tween_sequence.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kTolerance = 1e-5f;
}  // namespace

TweenSequence::TweenSequence() : Tween(0.0f) {
  _isSequence = true;
}

TweenSequence& TweenSequence::Append(std::shared_ptr<Tween> tween) {
  if (!tween) return *this;
  if (tween->_loops < 0) throw std::invalid_argument("A sequence cannot hold an endlessly looping tween");
  const float length = tween->_delay + tween->_duration * float(tween->TotalLoops());
  tween->_inSequence = true;  // the system drops it from its list at its next pass
  tween->_autoKill = false;   // kept for the next loop or restart; killed with the sequence
  _items.push_back({_duration, length, std::move(tween), nullptr});
  _duration += length;
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  _duration += std::max(0.0f, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback callback) {
  _items.push_back({_duration, 0.0f, nullptr, std::move(callback)});
  return *this;
}

void TweenSequence::Apply(float progress) {
  const float to = progress * _duration;
  if (_loopIndex > _loop) {
    // A new loop began: the previous one plays out to its end first.
    Drive(_duration);
    if (_killed) return;
    RewindChildren();
    _loop = _loopIndex;
  } else if (to + kTolerance < _time || _loopIndex < _loop) {
    RewindChildren();  // restarted
    _loop = _loopIndex;
    if (to <= 0.0f) return;  // callbacks at the start fire when it moves again
  }
  Drive(to);
}

void TweenSequence::Drive(float to) {
  // Children's callbacks may kill the sequence: its items are released only after this pass.
  ++_callbackDepth;
  struct Depth {
    TweenSequence& s;
    ~Depth() { --s._callbackDepth; }
  } depth{*this};
  const float from = _time;
  for (size_t i = 0; i < _items.size() && !_killed; ++i) {
    Item& item = _items[i];
    if (to + kTolerance < item.offset) break;  // items are in time order
    if (item.callback) {
      if (!item.fired) {
        item.fired = true;
        Callback callback = item.callback;  // the callback may append and grow the list
        callback();
      }
      continue;
    }
    Tween& child = *item.tween;
    if (child._killed || child._complete) continue;
    const float end = item.offset + item.length;
    float step = std::min(to, end) - std::max(from, item.offset);
    if (to + kTolerance >= end) step += 10.0f * kTolerance;  // make sure the child reaches its end
    child.Advance(std::max(0.0f, step));
  }
  _time = to;
}

void TweenSequence::RewindChildren() {
  // Backwards, so that where children share a target the first child's start value is left.
  for (size_t i = _items.size(); i-- > 0;) {
    Item& item = _items[i];
    item.fired = false;
    if (item.tween && !item.tween->_killed) item.tween->Rewind(true);
  }
  _time = 0.0f;
}

void TweenSequence::ReleaseTarget() {
  auto items = std::move(_items);
  _items.clear();
  for (auto& item : items)
    if (item.tween) item.tween->Kill();
}

}  // namespace engine
