#pragma once
// Perceptions: what an actor's vision can be asked about (ActorVision::Filter). Each looks at the
// physics world around its character when ticked and returns the colliders it sees, in a buffer of
// its own that the next tick overwrites (no allocation).
//   BallPerception            layer 18 (the ball) within 0.4 m of a point 1 m in front
//   ObjectsAroundPerception   every layer but 30 within 5 m
//   ObjectsInFrontPerception  every layer but 30 in a box (1, 0.2, 1.5) half extents turned like
//                             the character, 1 m up and 1.5 m along its view vector
//   PenaltyPerception         every layer but 18 within 5 m
#include <array>
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace game {

class IPlayerControl;

class IPerception {
 public:
  virtual ~IPerception() = default;
  // What the perception sees now; valid until its next Tick.
  virtual std::span<engine::Collider* const> Tick() = 0;
  // Debug drawing of the perception's volume (nothing is drawn in a build without an editor).
  virtual void OnDraw() {}
};

// A perception of one character with its result buffer.
class CharacterPerception : public IPerception {
 public:
  static constexpr int kMaxSeen = 32;
  explicit CharacterPerception(IPlayerControl& character) : _character(&character) {}

 protected:
  IPlayerControl* _character;
  std::array<engine::Collider*, kMaxSeen> _seen{};
};

class BallPerception : public CharacterPerception {
 public:
  using CharacterPerception::CharacterPerception;
  uint32_t layerMask = 1u << 18;
  float radius = 0.4f;
  std::span<engine::Collider* const> Tick() override;
};

class ObjectsAroundPerception : public CharacterPerception {
 public:
  using CharacterPerception::CharacterPerception;
  uint32_t layerMask = 1u << 30;  // the layer left out
  std::span<engine::Collider* const> Tick() override;
};

class ObjectsInFrontPerception : public CharacterPerception {
 public:
  using CharacterPerception::CharacterPerception;
  glm::vec3 halfExtHitBox{1.0f, 0.2f, 1.5f};
  glm::vec3 boxPosition{0.0f};    // the box's centre at the last tick
  uint32_t layerMask = 1u << 30;  // the layer left out
  std::span<engine::Collider* const> Tick() override;
};

class PenaltyPerception : public CharacterPerception {
 public:
  using CharacterPerception::CharacterPerception;
  uint32_t layerMask = 1u << 18;  // the layer left out
  std::span<engine::Collider* const> Tick() override;
};

}  // namespace game
