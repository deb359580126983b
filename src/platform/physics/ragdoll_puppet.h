#pragma once
// RagdollPuppet: an active ragdoll. It builds one muscle (a capsule rigid body) per configured bone
// on objects of its own, under a "<name> (Muscles)" root in the same scene, so that muscles and
// bones never move each other through the hierarchy.
//
// Alive: the muscles are kinematic and follow the animated bones each physics step (the bones'
// world poses as the animation left them), so they push what they touch like animated colliders
// and never fight the animation. Joints are not used while alive.
// Dead (SetState(State::Dead)): the muscles become dynamic with the velocity the animation gave
// them, are joined by cone-twist joints at the child bones (limits measured from the pose at
// death), and after each frame's animation the bones are set from the muscles, so the character
// falls limp. SetState(State::Alive) hands the body back to the animation.
//
// The muscles and the character's own Rigidbody (the nearest above the puppet) share an ignore
// group: they never collide with each other.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/ragdoll_muscle.h"

namespace engine {

class RagdollPuppet : public Component {
 public:
  enum class State { Alive, Dead };

  // Editor data, read when the puppet is first enabled.
  std::vector<MuscleSettings> muscleSettings;
  int muscleLayer = -1;  // layer of the muscle objects; -1: each bone's own layer

  State state() const { return _state; }
  void SetState(State state);

  bool built() const { return _built; }
  int muscleCount() const { return int(_muscles.size()); }
  Muscle& GetMuscle(int index) { return _muscles.at(size_t(index)); }
  const Muscle& GetMuscle(int index) const { return _muscles.at(size_t(index)); }
  // Indices of the muscles of a group, in muscle order.
  std::vector<int> MusclesOfGroup(MuscleGroup group) const;
  GameObject* muscleRoot() const { return _root.get(); }

  // Adds an impulse (N·s) to a muscle's body, at a world point or at its centre. A kinematic
  // (alive) muscle ignores it.
  void AddImpulse(int muscleIndex, glm::vec3 impulse, std::optional<glm::vec3> point = std::nullopt);
  void AddImpulse(MuscleGroup group, glm::vec3 impulse, std::optional<glm::vec3> point = std::nullopt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

 private:
  bool MusclesAlive();  // false (and forgets them) once the muscle root was destroyed elsewhere
  void Build();
  void Follow();
  void MakeJoints();
  void RemoveJoints();

  std::vector<Muscle> _muscles;
  Handle<GameObject> _root;
  State _state = State::Alive;
  bool _built = false;
  uint32_t _group = 0;
};

}  // namespace engine
