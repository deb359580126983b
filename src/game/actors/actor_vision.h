#pragma once
// ActorVision: the actor component through which states look at the world (IActorVision).
//
// Requests: Filter queues a callback on a perception. Every frame (OnUpdate) each perception with
// pending requests is ticked once, in the order the perceptions were added; when it sees at least
// one collider every request is called with the same colliders, in the order asked; then its
// requests are dropped, answered or not. A request made from inside a callback waits for the next
// pass. Giving the vision its character adds the four perceptions (ball, around, in front,
// penalty).
//
// Avoidance (after every frame, OnLateUpdate): 20 rays of `distance` metres from the character at
// 0.5 m height (passing through the character's own body), from 90° left to 81° right of its facing in 9°
// steps, against layers 23 and 24. A ray hitting a body of another character than the ball's carrier, or any
// body that is not a character, sets avoiding with a strength of 10 to 200 (higher towards straight ahead); a
// ray hitting scenery without a body, 10 to 100. The strength is negative for rays to the left; the rightmost
// hit decides it, and with no hit it keeps its last value. One overlap query first tells whether
// anything but the character itself is within reach; only then are the rays cast.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "game/actors/i_actor_vision.h"
#include "game/actors/perception.h"
#include "platform/core/component.h"
#include "platform/core/ray.h"
#include "platform/physics/physics_types.h"

namespace game {

class IBallOwnerSource;

class ActorVision : public engine::Component, public IActorVision {
 public:
  static constexpr int kRays = 20;
  static constexpr uint32_t kAvoidLayers = (1u << 23) | (1u << 24);

  float distance = 2.0f;
  // The last fan, for debug drawing: each ray's origin, direction and whether it hit.
  struct FanRay {
    engine::Ray ray;
    float length = 0.0f;  // distance × the ray's weight
    bool hit = false;
  };
  std::array<FanRay, kRays> _rays{};

  float avoidMultiplier() const override { return _avoidMultiplier; }
  bool avoiding() const override { return _avoiding; }
  IPlayerControl* playerControl() const override { return _playerControl; }
  void SetPlayerControl(IPlayerControl* playerControl) override;
  void Filter(StateType perception, FilterFunc callback) override;
  using IActorVision::Filter;
  IPlayerControl* GetClosestTarget() const override;

  // Adds a perception with an empty request list (a perception already added gets its list emptied).
  IPerception* AddPerception(std::unique_ptr<IPerception> perception);
  // The perception of exactly class P, or nullptr.
  template <class P>
  P* GetPerception() const {
    for (auto& entry : _perceptionsList)
      if (TypeOf(*entry.perception) == TypeOf<P>()) return static_cast<P*>(entry.perception.get());
    return nullptr;
  }

  void Inject(engine::di::Container& container) override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  // One pass over the pending requests (what OnUpdate does each frame).
  void ProcessRequests();
  // One avoidance fan (what OnLateUpdate does each frame).
  void CastAvoidanceFan();

 private:
  static constexpr float kReachSlack = 0.1f;
  bool SomethingNear(glm::vec3 origin, const engine::Rigidbody* own);
  const engine::RaycastHit* NearestOther(glm::vec3 origin, glm::vec3 direction, const engine::Rigidbody* own);

  struct PerceptionEntry {
    std::unique_ptr<IPerception> perception;
    std::vector<FilterFunc> requests;
  };

  IPlayerControl* _playerControl = nullptr;
  IBallOwnerSource* _ballOwners = nullptr;
  std::vector<PerceptionEntry> _perceptionsList;
  std::vector<FilterFunc> _answering;  // the requests of the perception being answered
  std::array<engine::RaycastHit, 8> _hits{};
  std::array<engine::Collider*, 16> _near{};
  bool _avoiding = false;
  float _avoidMultiplier = 0.0f;
};

}  // namespace game
