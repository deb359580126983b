#include "platform/tween/tween_system.h"
#include "platform/core/time.h"

#include <exception>

#include "platform/core/engine.h"

namespace engine {

TweenSystem::TweenSystem() : _link(std::make_shared<TweenSystemLink>()) {
  _link->system = this;
  _tweens.reserve(64);
}

TweenSystem::~TweenSystem() {
  _link->system = nullptr;
  for (auto& t : _tweens) t->_registered = false;
}

TweenSystem& TweenSystem::Get() {
  return Engine::Get().GetOrAddSystem<TweenSystem>();
}

int TweenSystem::runningCount() const {
  int n = 0;
  for (auto& t : _tweens) n += t->IsPlaying() ? 1 : 0;
  return n;
}

void TweenSystem::KillAll(bool complete) {
  // Kill callbacks may start new tweens; those survive (they are appended past this pass).
  const size_t count = _tweens.size();
  ++_depth;
  for (size_t i = 0; i < count; ++i) {
    Tween* t = _tweens[i].get();
    Engine::Get().Guarded([&] { t->Kill(complete); });
  }
  --_depth;
  Compact();
}

void TweenSystem::Register(std::shared_ptr<Tween> tween) {
  if (tween->_registered) return;
  tween->_registered = true;
  _tweens.push_back(std::move(tween));
  // Compact may release every tween at once: room for that now, not in a later frame.
  if (_released.capacity() < _tweens.capacity()) _released.reserve(_tweens.capacity());
}

void TweenSystem::Run(TweenPhase phase) {
  if (_tweens.empty()) return;
  const TimeState& time = Engine::Get().time();
  const float scaled = time.deltaTime;
  const float real = time.unscaledDeltaTime;
  // Tweens made during the pass are appended and first move in the next pass. The list owns each
  // tween until Compact, so the raw pointer stays valid while callbacks run.
  const size_t count = _tweens.size();
  ++_depth;
  for (size_t i = 0; i < count; ++i) {
    Tween* t = _tweens[i].get();
    if (t->_phase != phase || t->_inSequence || !t->IsPlaying()) continue;
    try {
      t->Advance(t->_realTime ? real : scaled);
    } catch (const std::exception& e) {
      Engine::LogException(e);
      t->Kill();
    }
  }
  --_depth;
  Compact();
}

void TweenSystem::Compact() {
  if (_depth > 0) return;
  size_t out = 0;
  for (size_t i = 0; i < _tweens.size(); ++i) {
    Tween* t = _tweens[i].get();
    if (t->IsPlaying() && !t->_inSequence) {
      if (out != i) _tweens[out] = std::move(_tweens[i]);
      ++out;
    } else {
      t->_registered = false;
      _released.push_back(std::move(_tweens[i]));
    }
  }
  _tweens.resize(out);
  // Freed only now: a tween's destructor (its captured objects) may make or release other tweens.
  _released.clear();
}

}  // namespace engine
