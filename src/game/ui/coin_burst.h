#pragma once
// CoinBurst: a reward animation. Play(coins, fromScreen) bursts coin sprites out of a screen point
// and flies them one after another into the target element (the balance), drawn as children of this
// element on its canvas. It changes no value: listeners of coinArrived (each coin) and completed
// (the last one) update what they show. Runs in real time, so slow motion or a pause does not hold
// it. At most maxCoins sprites fly, however many coins the reward is worth.
//
// Coin i leaves at a fixed angle (golden-angle spacing, no randomness), reaches spreadRadius in
// spreadTime (ease-out), waits stagger × i, then flies to the target's centre in flyTime (ease-in).
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace engine::ui {
struct Sprite;
class RectTransform;
}  // namespace engine::ui

namespace game {

class CoinBurst : public engine::Component {
 public:
  std::shared_ptr<const engine::ui::Sprite> sprite;  // the built-in "coin" when empty
  engine::Handle<engine::ui::RectTransform> target;
  glm::vec2 coinSize{48.0f, 48.0f};  // canvas units
  float spreadRadius = 110.0f;       // canvas units
  float spreadTime = 0.35f;
  float flyTime = 0.55f;
  float stagger = 0.03f;
  int maxCoins = 15;

  engine::Event<> coinArrived;
  engine::Event<> completed;

  void Play(int coins, glm::vec2 fromScreen);
  bool playing() const { return !_coins.empty(); }
  int flyingCount() const { return int(_coins.size()); }
  // Duration of a burst of n sprites, in seconds.
  float DurationFor(int sprites) const {
    return spreadTime + stagger * float(sprites > 0 ? sprites - 1 : 0) + flyTime;
  }

  void OnUpdate() override;
  void OnDisable() override;

 private:
  struct Coin {
    engine::Handle<engine::GameObject> object;
    glm::vec2 from, spread;
    float start;  // burst time when it was created
    float delay;  // its turn in the flight home
  };
  void Place(engine::GameObject& coin, glm::vec2 screen);
  std::vector<Coin> _coins;
  float _elapsed = 0.0f;
};

}  // namespace game
