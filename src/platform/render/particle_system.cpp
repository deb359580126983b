/*
 * Emits, moves and retires particles on the CPU. Each frame OnUpdate passes the frame time to
 * Simulate, which first ages and moves the live particles and then, while playing, emits new ones
 * through Emit and Spawn. The position in the cycle, the next burst and the unpaid fraction of the
 * emission rate carry over between steps. Stopping ends emission only, and simulation goes on
 * until the last particle has died, unless the particles are cleared.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

float ParticleSystem::Random01() {
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
  return float(SplitMix(_rng) >> 40) / float(1ull << 24);
}

void ParticleSystem::OnCreate() {
  // Seeded on first use rather than here, so that a seed set right after AddComponent counts.
  _seeded = false;
}

void ParticleSystem::OnEnable() {
  RenderSystem::Get().particleSystems.push_back(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (RenderSystem* r = RenderSystem::TryGet()) std::erase(r->particleSystems, this);
  // Clearing here means a system that is enabled again starts without its old particles.
  Stop(true);
}

void ParticleSystem::OnUpdate() {
  if (!isAlive()) return;
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play() {
  // Calling Play while playing does not restart the cycle; call Stop first for that.
  if (_playing) return;
  _playing = true;
  _time = 0.0f;
  _emitDebt = 0.0f;
  _nextBurst = 0;
  // _nextBurst walks the list forwards only, so the bursts must be in time order.
  std::sort(bursts.begin(), bursts.end(),
            [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  _particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the limit new particles are dropped, not swapped for old ones, and burst counts are not
  // made up later.
  if (int(_particles.size()) >= maxParticles) return;
  // Room for the most there can be, once: a burst later in play allocates nothing.
  if (_particles.capacity() < size_t(maxParticles)) _particles.reserve(size_t(std::min(maxParticles, 4096)));
  if (!_seeded) {
    // The seed is read once, at the first spawn after OnCreate; changing it later has no effect on
    // the running generator.
    _rng = seed != 0 ? seed : Random::NextBits();
    _seeded = true;
  }
  Particle p;
  glm::vec3 localPos(0.0f), localDir(0, 1, 0);
  switch (shape) {
    case EmitShape::Point: {
      // A uniform height z and a uniform angle give directions spread evenly over the sphere; z =
      // 0.6 leaves a circle of radius 0.8.
      float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi, r = std::sqrt(1 - z * z);
      localDir = {r * std::cos(a), z, r * std::sin(a)};
      break;
    }
    case EmitShape::Sphere: {
      float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi, r = std::sqrt(1 - z * z);
      localDir = {r * std::cos(a), z, r * std::sin(a)};
      // The cube root spreads points evenly through the volume: half the radius holds an eighth of
      // it, and a draw of 0.125 gives 0.5. Without it they would crowd the centre.
      localPos = localDir * radius * std::cbrt(Random01());
      break;
    }
    case EmitShape::Cone: {
      // A point of the base disc; the direction leans out by up to the cone angle, more at the rim.
      float a = Random01() * 2.0f * kPi, d = std::sqrt(Random01());
      glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
      localPos = radial * radius * d;
      // With angle 25, a point halfway out (d = 0.5) leans 12.5 degrees. At radius 0 all points
      // coincide, so a fresh random number picks the lean instead.
      float lean = glm::radians(angle) * (radius > 0.0f ? d : Random01());
      localDir = glm::vec3(0, std::cos(lean), 0) + radial * std::sin(lean);
      break;
    }
    case EmitShape::Box:
      localPos = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
      localDir = {0, 1, 0};
      break;
  }
  const Transform& t = transform();
  // With worldSpace off, position and velocity stay in the object's space, and Simulate then
  // applies gravity along that space's y axis.
  p.position = worldSpace ? t.TransformPoint(localPos) : localPos;
  glm::vec3 dir = worldSpace ? t.TransformDirection(localDir) : localDir;
  p.velocity = glm::normalize(dir) * Range(startSpeed);
  // The lower limit keeps the lifetime above zero, since DrawColor and DrawSize divide by it.
  p.lifetime = std::max(Range(startLifetime), 1e-3f);
  p.size = Range(startSize);
  p.spin = Range(spinSpeed);
  float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi, r = std::sqrt(1 - z * z);
  p.spinAxis = {r * std::cos(a), z, r * std::sin(a)};
  p.rotation = glm::angleAxis(Random01() * 2.0f * kPi, p.spinAxis);
  if (!palette.empty()) {
    // A draw of 0.6 with three colours gives 1.8 and so index 1; the min keeps the index inside
    // the palette.
    size_t i = std::min(palette.size() - 1, size_t(Random01() * float(palette.size())));
    p.color = palette[i];
  } else {
    p.color = startColor;
  }
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move the live particles.
  const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  // Exponential decay makes the drag factor independent of the step size: two half steps multiply
  // to the same value as one whole step. A drag of 1 leaves about 37 percent of the speed after a
  // second.
  const float keep = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
  for (Particle& p : _particles) {
    p.age += dt;
    // Velocity is updated before position, so the move below already uses the new speed.
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    if (p.spin != 0.0f)
      p.rotation = glm::normalize(glm::angleAxis(glm::radians(p.spin * dt), p.spinAxis) * p.rotation);
  }
  // Dead particles go before emission, which frees their places under maxParticles; new ones start
  // at age 0 because ageing is already done.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!_playing) return;
  auto earlier = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
  // The burst list is public and may be edited during play. Sorting can shift entries under the
  // index, so it is recounted from the bursts earlier than the current time.
  if (!std::is_sorted(bursts.begin(), bursts.end(), earlier)) {
    std::sort(bursts.begin(), bursts.end(), earlier);
    _nextBurst = size_t(std::count_if(bursts.begin(), bursts.end(),
                                      [this](const ParticleBurst& b) { return b.time < _time; }));
  }
  // Emission over the step, cycle by cycle.
  float remaining = dt;
  while (remaining > 0.0f && _playing) {
    // A step stops at the end of the cycle. With duration 5, _time 4.9 and dt 0.3, the first pass
    // covers 0.1 and the second covers 0.2 of the next cycle.
    float step = std::min(remaining, std::max(duration - _time, 0.0f));
    float end = _time + step;
    while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= end) Emit(bursts[_nextBurst++].count);
    // Whole particles are emitted and the fraction is kept, also across cycles. At 10 per second,
    // a 0.25 s step gives 2.5: 2 are emitted and 0.5 stays, so the next such step emits 3.
    _emitDebt += rateOverTime * step;
    int n = int(_emitDebt);
    _emitDebt -= float(n);
    Emit(n);
    _time = end;
    remaining -= step;
    if (_time >= duration) {
      if (!looping) {
        _playing = false;
        break;
      }
      _time = 0.0f;
      _nextBurst = 0;
      // With no duration, step is 0 and remaining would never shrink, so the loop has to be left
      // here.
      if (duration <= 0.0f) break;
    }
  }
}

glm::vec4 ParticleSystem::DrawColor(const Particle& p) const {
  // A particle aged 1 of lifetime 4 has t = 0.25; if the over-lifetime alpha runs from 1 to 0, its
  // own alpha is multiplied by 0.75.
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.color * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, t);
}

float ParticleSystem::DrawSize(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // A size of 0.2 shrinking from factor 1 to 0 is drawn at 0.15 when t is 0.25; the stored size
  // stays unchanged.
  return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

}  // namespace engine
