#pragma once
// TweenSystem: the engine system that advances running tweens, those of the update phase after the
// routines of a frame, those of the late phase after the late hooks. Added to the engine by the
// first tween made (Tweens:: factories); holds the system-wide default ease.
//
// The system keeps a shared reference to each running tween, so a tween nobody else holds runs to
// its end. Paused, completed and killed tweens leave its list (a paused or kept tween comes back on
// Play or Restart). A frame of running tweens allocates nothing.
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace engine {

// Lets tweens outlive the system that ran them: the link is cleared when the system goes away.
struct TweenSystemLink {
  TweenSystem* system = nullptr;
};

class TweenSystem : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;

  static TweenSystem& Get();  // of the current engine (added on first use)

  // Before other systems of the same phase: the camera brain follows values tweened in the late phase.
  int Order() const override { return -100; }
  void OnUpdatePhase() override { Run(TweenPhase::Update); }
  void OnLatePhase() override { Run(TweenPhase::Late); }

  // The ease of tweens that set none (read when a tween is made).
  Ease defaultEase = Ease::OutQuad;

  // Tweens in the running list (playing or waiting out their delay).
  int runningCount() const;
  void KillAll(bool complete = false);

  void Register(std::shared_ptr<Tween> tween);
  const std::shared_ptr<TweenSystemLink>& link() const { return _link; }

 private:
  void Run(TweenPhase phase);
  void Compact();

  std::vector<std::shared_ptr<Tween>> _tweens;
  std::vector<std::shared_ptr<Tween>> _released;  // reused: freed outside the running list
  std::shared_ptr<TweenSystemLink> _link;
  int _depth = 0;
};

}  // namespace engine
