#pragma once
// SoakPlayer: plays the real game for a number of level attempts with random input, to find what
// breaks in long runs. Every frame it may tap or drag anywhere, press a key, or press one of the
// buttons on screen (the menu's, the end screens', pause, shop and settings), all through the input
// system, as a player's finger would; the flow, the levels and the screens are the game's own. An
// attempt is counted at its first outcome (a win or a loss). It prints a line at the start and one
// at the end with wins, losses, frames, errors logged and the process's resident memory, then asks
// the application to quit. The same seed gives the same run.
#include <cstdint>
#include <random>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class CombatController;

struct SoakReport {
  int attempts = 0, wins = 0, losses = 0;
  int frames = 0;
  int errors = 0;
  long long rssStartKiB = 0, rssFirstKiB = 0, rssEndKiB = 0;  // at start, after the first attempt, at the end
};

class SoakPlayer : public engine::Component {
 public:
  // An attempt that reaches no outcome within this many frames is reported as an error.
  static constexpr int kStuckFrames = 20000;
  // A progress line (attempts, errors, memory) is printed every this many attempts.
  static constexpr int kProgressEvery = 100;

  // Puts a soak player of `attempts` attempts, seeded with `seed`, on an object of the persistent scene.
  static SoakPlayer& Start(engine::Engine& engine, int attempts, uint64_t seed);

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  const SoakReport& report() const { return _report; }
  bool finished() const { return _finished; }

 private:
  void OnSceneLoaded(engine::Scene& scene);
  void OnOutcome(bool won);
  void Act();
  void PressAButton();
  void Finish();
  // An attempt is on screen and not decided yet.
  bool inPlay() const { return _combat && !_outcomeSeen; }
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }

  int _attemptsWanted = 0;
  std::mt19937_64 _random;
  SoakReport _report;
  bool _finished = false;
  bool _outcomeSeen = true;                  // of the attempt on screen (none yet)
  engine::Handle<CombatController> _combat;  // of that attempt: empty once its scene is unloaded
  int _lastOutcomeFrame = 0;
  int _startFrame = 0;
  int _dragFrames = 0;  // frames left of the drag in progress
  float _dragX = 0, _dragY = 0, _dragToX = 0, _dragToY = 0;
  int _errorSink = -1;
  engine::Subscription _sceneLoaded, _win, _loss;
};

// Resident memory of this process in KiB (0 where it cannot be read).
long long ResidentKiB();
// Bytes the allocator has handed out and not yet taken back, in KiB (0 where it cannot be read):
// growth here is memory kept, growth of the resident size alone is the allocator's.
long long HeapInUseKiB();

}  // namespace game
