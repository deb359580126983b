#pragma once
// BallFlight: how a kicked ball flies (gravity, and a drag that divides its velocity by
// 1 + drag × step at every physics step), and the launch that sends it through a given point.
// The physics integrates a free ball step by step (velocity gains gravity, loses drag, then moves
// the ball), so the launch is found on that same integration: the kick lands where it is aimed
// however long the flight, instead of rising by the kick's lift and dropping by gravity.
#include <glm/vec3.hpp>

namespace game {

struct BallFlight {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float drag = 0.0f;
  float step = 0.02f;  // seconds of one physics step
  float mass = 1.0f;   // an impulse of i gives the ball the velocity i / mass
};

// The launch velocity of length `speed` whose flight from `from` passes through `to`, on the lower
// of the two arcs that do. When `to` is beyond the ball's reach at that speed, the arc that comes
// closest (the highest one tried) is given. The horizontal direction always points at `to`.
glm::vec3 LaunchVelocityThrough(glm::vec3 from, glm::vec3 to, float speed, const BallFlight& flight);

// Where the ball launched from `from` with `velocity` is when it has covered the horizontal
// distance to `to` (its height there, on the line from `from` towards `to`).
float FlightHeightAt(glm::vec3 from, glm::vec3 velocity, glm::vec3 to, const BallFlight& flight);

}  // namespace game
