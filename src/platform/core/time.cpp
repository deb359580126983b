/*
 * Gives static access to the clock held by the Engine singleton; nothing here advances it, and the
 * time scale is the one value callers can set.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace engine {

static TimeState& T() {
  return Engine::Get().time();
}

float Time::deltaTime() {
  return T().inPhysicsStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::time() {
  return float(T().inPhysicsStep ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
  return float(T().unscaledTime);
}
// The same capped sum as unscaledTime(), so it falls behind a wall clock after a very long frame.
float Time::realtimeSinceStartup() {
  return float(T().unscaledTime);
}
float Time::fixedDeltaTime() {
  return T().fixedDeltaTime;
}
float Time::fixedTime() {
  return float(T().fixedTime);
}
float Time::timeScale() {
  return T().timeScale;
}
// Negative scales become 0: scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) {
  T().timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::frameCount() {
  return T().frameCount;
}
long long Time::physicsStepCount() {
  return T().physicsStepCount;
}

}  // namespace engine
