/*
 * Animates reward coins from a screen point to a target element. Play creates the coin objects and
 * records each one's path and timing; OnUpdate moves them by the shared clock _elapsed, removes
 * those that arrive and then raises the events. Place turns screen points into positions on this
 * element.
 */
#include "game/ui/coin_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace game {

using engine::GameObject;
using engine::Time;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::UiSystem;

namespace {
constexpr float kGoldenAngle = 2.39996323f;
float OutCubic(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}
float InQuad(float t) {
  return t * t;
}
}  // namespace

void CoinBurst::Place(GameObject& coin, glm::vec2 screen) {
  // Coins are anchored at this element's top-left corner: screen point -> anchored position.
  const RectTransform* own = GetComponent<RectTransform>();
  RectTransform* rt = coin.GetComponent<RectTransform>();
  if (!own || !rt) return;
  glm::vec3 ls = transform().localScale();
  glm::vec2 scale = own->unitScale() * glm::vec2(ls.x, ls.y);
  // A zero scale would divide by zero below. With a scale of 2, a point 200 pixels from the corner
  // becomes 100 units.
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  rt->anchoredPosition = (screen - own->screenRect().min) / scale;
}

void CoinBurst::Play(int coins, glm::vec2 fromScreen) {
  int n = std::clamp(coins, 0, std::max(0, maxCoins));
  if (n == 0) {
    completed.Invoke();
    return;
  }
  // The clock restarts only when no coin is flying; resetting it during a burst would throw back
  // the ages of coins already on their way.
  if (_coins.empty()) _elapsed = 0.0f;
  std::shared_ptr<const Sprite> picture = sprite ? sprite : UiSystem::Get().sprites().Get("coin");
  const RectTransform* own = GetComponent<RectTransform>();
  const float pixelsPerUnit = own ? own->unitScale().x : 1.0f;
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("Coin", &transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
    rt->sizeDelta = coinSize;
    auto* image = o->AddComponent<Image>();
    image->sprite = picture;
    image->raycastTarget = false;
    float angle = float(i) * kGoldenAngle;
    // The factor varies the distance so coins do not form a ring: coins 0, 1 and 2 get 0.55, 0.90
    // and 0.75, and the largest is 1.0.
    float radius = spreadRadius * pixelsPerUnit * (0.55f + 0.45f * float((i * 7) % 10) / 9.0f);
    glm::vec2 spread = fromScreen + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
    _coins.push_back({o->handle(), fromScreen, spread, _elapsed, stagger * float(i)});
    Place(*o, fromScreen);
  }
}

void CoinBurst::OnUpdate() {
  if (_coins.empty()) return;
  _elapsed += Time::unscaledDeltaTime();
  const RectTransform* goal = target.get();
  int arrivals = 0;
  for (auto it = _coins.begin(); it != _coins.end();) {
    GameObject* coin = it->object.get();
    if (!coin) {
      it = _coins.erase(it);
      continue;
    }
    // Burst out, wait for its turn, fly home.
    const glm::vec2 end = goal ? goal->screenRect().center() : it->spread;
    const float age = _elapsed - it->start;
    // With the default times, coin 2 spreads until 0.35 s, waits until 0.41 s and arrives at 0.96
    // s.
    const float flyStart = spreadTime + it->delay;
    glm::vec2 p = it->spread;
    bool arrived = false;
    if (age < spreadTime) {
      p = it->from + (it->spread - it->from) * OutCubic(std::clamp(age / spreadTime, 0.0f, 1.0f));
    } else if (age >= flyStart) {
      float f = flyTime > 0.0f ? std::clamp((age - flyStart) / flyTime, 0.0f, 1.0f) : 1.0f;
      p = it->spread + (end - it->spread) * InQuad(f);
      arrived = f >= 1.0f;
    }
    Place(*coin, p);
    if (!arrived) {
      ++it;
      continue;
    }
    GameObject::Destroy(coin);
    it = _coins.erase(it);
    ++arrivals;
  }
  // Listeners run after the loop: one may start another burst.
  const bool done = _coins.empty() && arrivals > 0;
  for (int i = 0; i < arrivals; ++i) coinArrived.Invoke();
  if (done) completed.Invoke();
}

void CoinBurst::OnDisable() {
  // Coins cut short here raise no events.
  for (Coin& c : _coins)
    if (GameObject* o = c.object.get()) GameObject::Destroy(o);
  _coins.clear();
}

}  // namespace game
