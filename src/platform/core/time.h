#pragma once
// Time: the frame clock. Scaled values follow the global time scale (0 stops scaled time and the
// physics steps); unscaled values follow the real frame time, capped at maximumDeltaTime.
// During the physics phase deltaTime() returns the fixed step.

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;          // scaled seconds since start-up
  double unscaledTime = 0.0;  // real seconds since start-up (sum of capped frame times)
  double fixedTime = 0.0;     // scaled time of the last physics step
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedAccumulator = 0.0;
  int frameCount = 0;
  long long physicsStepCount = 0;
  bool inPhysicsStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static long long physicsStepCount();
};

}  // namespace engine
