#pragma once
// RagdollPuppet: an active ragdoll. It builds one muscle (a capsule rigid body) per configured bone
// on objects of its own, under a "<name> (Muscles)" root in the same scene, so that muscles and
// bones never move each other through the hierarchy.
//
// Alive: the muscles are kinematic and follow the animated bones each physics step (the bones'
// world poses as the animation left them), so they push what they touch like animated colliders
// and never fight the animation. Joints are not used while alive.
// Hit while alive (AddImpulse): the muscles pushed turn dynamic, with no gravity, keep the
// velocity the animation gave them and take the impulse; over hitRecoveryTime seconds they are
// pulled back onto the animated pose ever harder, then follow it kinematically again. Meanwhile,
// after each frame's animation, the bones swing towards their knocked muscles (the hips also move
// with theirs), fading back to the animation as the muscles recover: a living hit reaction. The
// swing is undone before the next frame's physics and animation, so it never adds up.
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
  int muscleLayer = -1;          // layer of the muscle objects; -1: each bone's own layer
  float hitRecoveryTime = 0.6f;  // seconds for a limb knocked while alive to rejoin the animation

  State state() const { return _state; }
  void SetState(State state);  // wakes a sleeping puppet

  // A sleeping puppet's muscles stop following the animation and their bodies sleep (for a
  // character nobody plays with any more); WakeUp lets them follow again.
  void Sleep();
  void WakeUp();
  bool asleep() const { return _asleep; }

  bool built() const { return _built; }
  int muscleCount() const { return int(_muscles.size()); }
  Muscle& GetMuscle(int index) { return _muscles.at(size_t(index)); }
  const Muscle& GetMuscle(int index) const { return _muscles.at(size_t(index)); }
  // Indices of the muscles of a group, in muscle order.
  std::vector<int> MusclesOfGroup(MuscleGroup group) const;
  // True while a muscle knocked on a living puppet has not rejoined the animation.
  bool IsRecovering(int muscleIndex) const { return _muscles.at(size_t(muscleIndex)).hitTime >= 0.0f; }
  GameObject* muscleRoot() const { return _root.get(); }

  // Adds an impulse (N·s) to a muscle's body, at a world point or at its centre. On a living puppet
  // the muscle is knocked out of the animation and recovers (see above).
  void AddImpulse(int muscleIndex, glm::vec3 impulse, std::optional<glm::vec3> point = std::nullopt);
  void AddImpulse(MuscleGroup group, glm::vec3 impulse, std::optional<glm::vec3> point = std::nullopt);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  bool MusclesAlive();  // false (and forgets them) once the muscle root was destroyed elsewhere
  void Knock(Muscle& m);
  void Recover(Muscle& m, float dt);
  float PinWeight(const Muscle& m) const;
  void SwingBonesTowardsKnockedMuscles();
  void RestoreSwungBones();
  void BonesFromMuscles();
  void Build();
  void Follow();
  void MakeJoints();
  void RemoveJoints();

  std::vector<Muscle> _muscles;
  std::vector<int> _boneOrder;  // muscle indices, parents' bones first
  bool _bonesSwung = false;     // bones hold a hit reaction's pose, to undo before the next frame's
  Handle<GameObject> _root;
  State _state = State::Alive;
  bool _built = false;
  bool _asleep = false;
  uint32_t _group = 0;
};

}  // namespace engine
