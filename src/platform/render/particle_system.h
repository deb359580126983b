#pragma once
// ParticleSystem: many small pieces simulated on the CPU and drawn in one instanced batch, enough for
// goal confetti, sparks and puffs.
//
// Emission: rateOverTime particles per second while playing, plus bursts at given times of each
// cycle of `duration` seconds (repeated when looping). Each particle starts at a point of the shape
// (point, sphere, cone opening along the object's up axis, or box), moving outwards at a random
// start speed, with a random lifetime, size, spin and colour (from the palette when it has colours,
// else startColor); it falls by gravity (gravityModifier x 9.81 m/s^2), slows by drag, and its colour
// and size are multiplied by the over-lifetime values, blended linearly from birth to death.
// Billboard particles always face the camera; Pieces are flat pieces tumbling about a random axis.
//
// Randomness comes from the system's own generator, seeded from `seed` (0: from the engine's random
// source when the system is created), so runs repeat exactly.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace engine {

class Material;

enum class EmitShape { Point, Sphere, Cone, Box };
enum class ParticleRenderMode { Billboard, Pieces };

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 spinAxis{0, 0, 1};
  float spin = 0.0f;  // degrees per second
  float age = 0.0f, lifetime = 1.0f;
  float size = 0.1f;
  glm::vec4 color{1.0f};
};

class ParticleSystem : public Component {
 public:
  // Main
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  int maxParticles = 1000;
  glm::vec2 startLifetime{1.0f, 2.0f};  // min, max
  glm::vec2 startSpeed{2.0f, 4.0f};
  glm::vec2 startSize{0.1f, 0.2f};
  glm::vec2 spinSpeed{0.0f, 0.0f};  // degrees per second
  glm::vec4 startColor{1.0f};
  std::vector<glm::vec4> palette;
  float gravityModifier = 0.0f;
  float drag = 0.0f;  // fraction of speed lost per second
  // Emission
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape
  EmitShape shape = EmitShape::Cone;
  float radius = 0.1f;
  float angle = 25.0f;  // cone half angle, degrees
  glm::vec3 boxSize{1.0f};
  // Over lifetime
  glm::vec4 colorOverLifetimeStart{1.0f};
  glm::vec4 colorOverLifetimeEnd{1.0f};
  float sizeOverLifetimeStart = 1.0f;
  float sizeOverLifetimeEnd = 1.0f;
  // Drawing
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  std::shared_ptr<Material> material;  // texture and lighting; colours come from the particles
  uint64_t seed = 0;

  void Play();
  void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  bool isAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return int(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // The colour and size a particle is drawn with now (over-lifetime values applied).
  glm::vec4 DrawColor(const Particle& p) const;
  float DrawSize(const Particle& p) const;

  // Advances the simulation (the per-frame hook calls it with the frame time).
  void Simulate(float dt);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float Random01();
  float Range(glm::vec2 r) { return r.x + (r.y - r.x) * Random01(); }
  void Spawn();

  std::vector<Particle> _particles;
  bool _playing = false;
  float _time = 0.0f;  // within the current cycle
  float _emitDebt = 0.0f;
  size_t _nextBurst = 0;
  uint64_t _rng = 0;
  bool _seeded = false;
};

}  // namespace engine
