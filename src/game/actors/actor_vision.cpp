#include "game/actors/actor_vision.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/actors/i_ball_owner_source.h"
#include "game/actors/i_player_control.h"
#include "game/actors/players_manager.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/di/container.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace game {

void ActorVision::Inject(engine::di::Container& container) {
  _ballOwners = container.TryResolve<IBallOwnerSource>();
}

void ActorVision::SetPlayerControl(IPlayerControl* playerControl) {
  _playerControl = playerControl;
  if (!playerControl) return;
  AddPerception(std::make_unique<BallPerception>(*playerControl));
  AddPerception(std::make_unique<ObjectsAroundPerception>(*playerControl));
  AddPerception(std::make_unique<ObjectsInFrontPerception>(*playerControl));
  AddPerception(std::make_unique<PenaltyPerception>(*playerControl));
}

IPerception* ActorVision::AddPerception(std::unique_ptr<IPerception> perception) {
  for (PerceptionEntry& entry : _perceptionsList) {
    if (entry.perception == perception) {
      entry.requests.clear();
      return entry.perception.get();
    }
  }
  _perceptionsList.push_back({std::move(perception), {}});
  return _perceptionsList.back().perception.get();
}

void ActorVision::Filter(StateType perception, FilterFunc callback) {
  for (PerceptionEntry& entry : _perceptionsList) {
    if (TypeOf(*entry.perception) == perception) {
      entry.requests.push_back(std::move(callback));
      return;
    }
  }
  engine::Debug::LogError(
      engine::Format("No perception with type {0} found in this Actor", StateTypeName(perception)));
}

void ActorVision::ProcessRequests() {
  for (PerceptionEntry& entry : _perceptionsList) {
    if (entry.requests.empty()) continue;
    // Answer from a list of its own, so that a callback may ask again (for the next pass).
    std::swap(_answering, entry.requests);
    std::span<engine::Collider* const> seen = entry.perception->Tick();
    if (!seen.empty())
      for (FilterFunc& request : _answering) request(seen);
    _answering.clear();
  }
}

void ActorVision::OnUpdate() {
  ProcessRequests();
}

void ActorVision::OnLateUpdate() {
  CastAvoidanceFan();
}

// The nearest hit of the ray that is not the character itself (the ray starts inside its body).
const engine::RaycastHit* ActorVision::NearestOther(glm::vec3 origin, glm::vec3 direction,
                                                    const engine::Rigidbody* own) {
  const int n = engine::Physics::RaycastNonAlloc(origin, direction, _hits, distance, kAvoidLayers);
  const engine::RaycastHit* nearest = nullptr;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = _hits[size_t(i)];
    if (own && hit.rigidbody == own) continue;
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
  }
  return nearest;
}

// Whether any collider of the avoided layers but the character's own lies within reach of the fan.
// Every ray ends inside the sphere of the fan's length, so with nothing there no ray can hit and
// the fan is not cast (a little slack covers the shapes' collision margins).
bool ActorVision::SomethingNear(glm::vec3 origin, const engine::Rigidbody* own) {
  const int n = engine::Physics::OverlapSphereNonAlloc(origin, distance + kReachSlack, _near, kAvoidLayers);
  if (n == int(_near.size())) return true;  // maybe more than the buffer holds
  for (int i = 0; i < n; ++i)
    if (!own || _near[size_t(i)]->attachedRigidbody() != own) return true;
  return false;
}

namespace {

// The fan's rays from the character's left to its right: each one's turn from forward, its weight
// (1 straight ahead, 0 at the sides) and the side it steers away to. The same for every character,
// so computed once.
struct FanStep {
  glm::quat turn;
  float weight;
  float side;
};

const std::array<FanStep, ActorVision::kRays>& FanSteps() {
  static const std::array<FanStep, ActorVision::kRays> steps = [] {
    std::array<FanStep, ActorVision::kRays> out{};
    for (int i = 0; i < ActorVision::kRays; ++i) {
      const float angle = -90.0f + 9.0f * float(i);
      const float along = 1.0f - std::abs(angle) / 90.0f;
      out[size_t(i)] = {glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)),
                        std::sqrt(along * (2.0f - along)), angle < 0.0f ? -1.0f : 1.0f};
    }
    return out;
  }();
  return steps;
}

}  // namespace

void ActorVision::CastAvoidanceFan() {
  _avoiding = false;
  if (!_playerControl) return;
  const engine::Transform& t = _playerControl->transform();
  glm::vec3 origin = t.position();
  origin.y = 0.5f;
  const glm::vec3 forward = t.forward();
  const engine::Rigidbody* own = _playerControl->rigidBody();
  const bool near = SomethingNear(origin, own);
  IPlayerControl* carrier = _ballOwners ? _ballOwners->BallOwner() : nullptr;
  const std::array<FanStep, kRays>& steps = FanSteps();
  for (int i = 0; i < kRays; ++i) {
    const glm::vec3 direction = steps[size_t(i)].turn * forward;
    const float weight = steps[size_t(i)].weight;
    const float side = steps[size_t(i)].side;
    FanRay& ray = _rays[size_t(i)];
    ray.ray = engine::Ray(origin, direction);
    ray.length = distance * weight;
    ray.hit = false;
    if (!near) continue;
    const engine::RaycastHit* hit = NearestOther(origin, direction, own);
    if (!hit) continue;
    if (hit->rigidbody) {
      auto* character = hit->rigidbody->gameObject().GetComponent<IPlayerControl>();
      if (character && character == carrier) continue;
      _avoidMultiplier = (10.0f + (200.0f - 10.0f) * weight) * side;
    } else {
      _avoidMultiplier = (10.0f + (100.0f - 10.0f) * weight) * side;
    }
    _avoiding = true;
    ray.hit = true;
  }
}

IPlayerControl* ActorVision::GetClosestTarget() const {
  PlayersManager* players = PlayersManager::Instance();
  if (!players || !_playerControl) return nullptr;
  const glm::vec3 from = _playerControl->transform().position();
  IPlayerControl* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (IPlayerControl* enemy : players->enemies) {
    if (!enemy) continue;
    const float d = glm::distance(from, enemy->transform().position());
    if (d < best) {
      best = d;
      closest = enemy;
    }
  }
  return closest;
}

}  // namespace game
