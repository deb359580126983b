/*
 * Moves poses between animated bones and capsule bodies, in a direction set by the state: bones to
 * muscles in the physics step while Alive, muscles to bones in the late update while Dead. Each
 * muscle's offset converts the rotations: muscle = bone * offset, bone = muscle * inverse(offset).
 * While Alive, a negative hitTime means the muscle copies its bone; zero or more means it is a
 * dynamic body steered back by velocity. Swung bones hold a false pose, so the physics step, the
 * update and a change of state restore them before going on. When the muscle root has vanished,
 * MusclesAlive forgets the muscles and a later enable builds them anew.
 */
#include "platform/physics/ragdoll_puppet.h"

#include <algorithm>
#include <numeric>
#include <string>

#include <glm/common.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// A scene root gives 0 and its grandchild 2, so a bone's depth is greater than that of any bone
// above it; Build sorts by this.
int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// The nearest enabled body on the puppet's object or above it: the character's own.
Rigidbody* CharacterBody(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->enabled()) return rb;
  return nullptr;
}

}  // namespace

// Checks every setting before creating any object, so a bad entry leaves no half-made set of
// muscles.
void RagdollPuppet::Build() {
  if (muscleSettings.empty()) return;  // nothing to build yet: the next enable tries again
  _built = true;
  const std::string where = "RagdollPuppet '" + name() + "': ";
  for (size_t i = 0; i < muscleSettings.size(); ++i) {
    const MuscleSettings& s = muscleSettings[i];
    if (!s.bone) {
      Debug::LogError(where + "muscle " + std::to_string(i) + " has no bone; the puppet has no muscles");
      return;
    }
    // A parent must come earlier in the list, which rules out loops and a muscle jointed to
    // itself; for muscle 0 only -1 passes.
    if (s.parent < -1 || s.parent >= int(i)) {
      Debug::LogError(where + "muscle " + std::to_string(i) + " names parent " + std::to_string(s.parent) +
                      ", which is not an earlier muscle; the puppet has no muscles");
      return;
    }
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  Rigidbody* character = CharacterBody(gameObject());
  // Group 0 means none. Reusing the body's existing group keeps whatever already shares it, such
  // as another puppet of the same character, from colliding with these muscles.
  if (character && character->ignoreGroup() != 0) {
    _group = character->ignoreGroup();
  } else {
    _group = world.NewIgnoreGroup();
    if (character) character->SetIgnoreGroup(_group);
  }
  Scene* scene = gameObject().scene();
  GameObject* root = scene ? GameObject::CreateInScene(name() + " (Muscles)", *scene)
                           : GameObject::Create(name() + " (Muscles)");
  _root = Handle<GameObject>(root);
  _muscles.reserve(muscleSettings.size());
  for (const MuscleSettings& s : muscleSettings) {
    Muscle m;
    m.settings = s;
    const glm::vec3 bonePosition = s.bone->position();
    const glm::quat boneRotation = s.bone->rotation();
    // Radius and a length without an end are in the bone's own units, so a scaled character gets
    // muscles as big as its look (an end point is already where the scaled limb ends).
    const glm::vec3 boneScale = glm::abs(s.bone->lossyScale());
    // The three axes are averaged: a scale of (1, 2, 3) counts as 2, so a radius of 0.08 becomes
    // 0.16.
    const float scale = (boneScale.x + boneScale.y + boneScale.z) / 3.0f;
    glm::vec3 axis(0, 1, 0);
    float length = std::max(s.length, 0.0f) * scale;
    if (s.end) {
      // Only the direction goes into the bone's frame; the length stays in world units and is not
      // scaled again. An end practically on the bone keeps the +Y axis and the configured length.
      glm::vec3 d = s.bone->InverseTransformDirection(s.end->position() - bonePosition);
      float len = glm::length(d);
      if (len > 1e-4f) {
        axis = d / len;
        length = len;
      }
    }
    m.offset = glm::rotation(glm::vec3(0, 1, 0), axis);
    m.length = length;
    m.depth = DepthOf(*s.bone);
    // Equal targets mean zero velocity if the puppet dies or is hit before it has followed the
    // bones.
    m.lastPosition = m.previousPosition = bonePosition;

    GameObject* o = GameObject::Create(s.bone->gameObject().name + " Muscle", &root->transform());
    o->SetActive(false);  // configure before joining the world
    o->SetLayer(muscleLayer >= 0 ? muscleLayer : s.bone->gameObject().layer());
    o->transform().SetPositionAndRotation(bonePosition, boneRotation * m.offset);
    m.object = o;
    m.rigidbody = o->AddComponent<Rigidbody>();
    m.rigidbody->SetMass(s.mass);
    m.rigidbody->SetIsKinematic(true);
    m.rigidbody->SetDrag(0.1f);
    m.rigidbody->SetAngularDrag(2.0f);
    m.rigidbody->SetIgnoreGroup(_group);
    m.collider = o->AddComponent<CapsuleCollider>();
    const float radius = std::max(s.radius * scale, 1e-3f);
    m.collider->SetRadius(radius);
    // A capsule cannot be shorter than its diameter: radius 0.08 with length 0.1 gives a height of
    // 0.16.
    m.collider->SetHeight(std::max(length, 2.0f * radius));
    m.collider->SetDirection(1);
    // The capsule is shifted half its length down the limb, so the body's origin stays on the bone
    // and positions pass between the two without correction.
    m.collider->SetCenter(glm::vec3(0, length * 0.5f, 0));
    _muscles.push_back(m);
  }
  for (Muscle& m : _muscles) m.object->SetActive(true);
  _boneOrder.resize(_muscles.size());
  std::iota(_boneOrder.begin(), _boneOrder.end(), 0);
  // Equal depths keep muscle order: depths 3, 1, 3 give the order 1, 0, 2.
  std::stable_sort(_boneOrder.begin(), _boneOrder.end(),
                   [&](int a, int b) { return _muscles[size_t(a)].depth < _muscles[size_t(b)].depth; });
}

void RagdollPuppet::OnEnable() {
  if (!_built) {
    Build();
    if (_state == State::Dead) {
      // SetState(Dead) before the build only stored the state. Going back to Alive first gets past
      // SetState's check for an unchanged state, so the death is now applied to the new muscles.
      _state = State::Alive;
      SetState(State::Dead);
    }
  } else if (GameObject* root = _root.get()) {
    root->SetActive(true);
    // OnDisable removed the joints, and a dead puppet needs them again to hold together.
    if (_state == State::Dead) MakeJoints();
  }
}

void RagdollPuppet::OnDisable() {
  RemoveJoints();
  if (GameObject* root = _root.get()) root->SetActive(false);
}

void RagdollPuppet::OnDestroy() {
  // The root is not a child of the puppet's object, so it would outlive the puppet if not
  // destroyed here.
  if (GameObject* root = _root.get()) GameObject::Destroy(root);
  _root.Reset();
}

void RagdollPuppet::Follow() {
  for (Muscle& m : _muscles) {
    const glm::vec3 p = m.settings.bone->position();
    // The history moves on for knocked muscles too, so a death in mid-recovery still gets the
    // animation's velocity.
    m.previousPosition = m.lastPosition;
    m.lastPosition = p;
    if (m.hitTime >= 0.0f)
      Recover(m, Time::fixedDeltaTime());
    else
      m.object->transform().SetPositionAndRotation(p, m.settings.bone->rotation() * m.offset);
  }
}

void RagdollPuppet::Knock(Muscle& m) {
  WakeUp();  // a knocked limb recovers by following the animation
  // Only the first hit switches the body over. A further hit during recovery keeps the current
  // velocity, so impulses add up, and just restarts the timer.
  if (m.hitTime < 0.0f) {
    const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    m.rigidbody->SetIsKinematic(false);
    m.rigidbody->SetUseGravity(false);
    m.rigidbody->SetVelocity((m.lastPosition - m.previousPosition) / dt);
  }
  m.hitTime = 0.0f;
}

// How hard a knocked muscle is held to the animation: 0 when hit, 1 when it has recovered. Slow at
// first, so the impulse shows before the pull wins.
float RagdollPuppet::PinWeight(const Muscle& m) const {
  if (m.hitTime < 0.0f) return 1.0f;
  // With hitRecoveryTime 0.6, a muscle hit 0.3 s ago has t = 0.5 and weight 0.25. A recovery time
  // of zero gives full weight instead of a division by zero.
  const float t = hitRecoveryTime > 0.0f ? std::min(m.hitTime / hitRecoveryTime, 1.0f) : 1.0f;
  return t * t;
}

// Steers through velocities rather than poses, so contacts can still hold the limb back; only the
// last step places it exactly on the target and makes it kinematic again.
void RagdollPuppet::Recover(Muscle& m, float dt) {
  m.hitTime += dt;
  const glm::vec3 target = m.settings.bone->position();
  const glm::quat targetRotation = m.settings.bone->rotation() * m.offset;
  Rigidbody& rb = *m.rigidbody;
  if (m.hitTime >= hitRecoveryTime) {
    m.hitTime = -1.0f;
    rb.SetIsKinematic(true);
    rb.SetUseGravity(true);
    m.object->transform().SetPositionAndRotation(target, targetRotation);
    return;
  }
  // Blend the body's own motion with the motion that reaches the animated pose in this step.
  const float w = PinWeight(m);
  const float step = std::max(dt, 1e-4f);
  // The velocity that closes the gap in one step: 0.1 m at 0.02 s is 5 m/s. With w = 0.25 and a
  // body moving at 1 m/s the same way, the result is 0.75 + 1.25 = 2 m/s.
  const glm::vec3 toTarget = (target - rb.position()) / step;
  glm::quat turn = targetRotation * glm::inverse(rb.rotation());
  // A quaternion and its negative are the same rotation; w >= 0 picks the short way round, so 350°
  // becomes 10° the other way.
  if (turn.w < 0.0f) turn = -turn;
  const float angle = 2.0f * std::acos(std::min(turn.w, 1.0f));
  // Without a noticeable turn the vector part is near zero and normalising it would give NaN.
  const glm::vec3 axis = angle > 1e-5f ? glm::normalize(glm::vec3(turn.x, turn.y, turn.z)) : glm::vec3(0.0f);
  rb.SetVelocity(glm::mix(rb.velocity(), toTarget, w));
  rb.SetAngularVelocity(glm::mix(rb.angularVelocity(), axis * (angle / step), w));
}

bool RagdollPuppet::MusclesAlive() {
  if (!_built) return false;
  if (_root) return true;
  // The muscle root went with another scene (or was destroyed): the muscles are gone with it.
  _muscles.clear();
  _boneOrder.clear();
  _bonesSwung = false;
  _built = false;
  return false;
}

void RagdollPuppet::OnPhysicsStep() {
  // Must come before Follow, which would otherwise take the swung pose for the animated one.
  RestoreSwungBones();
  if (_state == State::Alive && !_asleep && MusclesAlive()) Follow();
}

void RagdollPuppet::OnUpdate() {
  // Covers frames without a physics step.
  RestoreSwungBones();
}

void RagdollPuppet::MakeJoints() {
  PhysicsWorldImpl& w = PhysicsWorld::Get().impl();
  // Rotating the frame by 90° about z puts the joint's twist axis (x) along the muscle's +y.
  const glm::quat xToY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (Muscle& m : _muscles) {
    // A nonzero joint id means the joint exists, so calling this again adds no second one.
    if (m.settings.parent < 0 || m.joint) continue;
    Muscle& parent = _muscles[size_t(m.settings.parent)];
    m.joint =
        w.AddConeTwistJoint(*parent.rigidbody, *m.rigidbody, m.rigidbody->position(),
                            m.rigidbody->rotation() * xToY, m.settings.swingLimit, m.settings.twistLimit);
  }
}

void RagdollPuppet::RemoveJoints() {
  // TryGet, unlike Get, does not create a world during teardown; without one only the ids are
  // cleared.
  PhysicsWorld* world = PhysicsWorld::TryGet();
  for (Muscle& m : _muscles) {
    if (m.joint && world) world->impl().RemoveJoint(m.joint);
    m.joint = 0;
  }
}

void RagdollPuppet::Sleep() {
  _asleep = true;
  if (!MusclesAlive()) return;
  for (Muscle& m : _muscles)
    if (m.rigidbody) m.rigidbody->Sleep();
}

void RagdollPuppet::WakeUp() {
  if (!_asleep) return;
  _asleep = false;
  if (!MusclesAlive()) return;
  for (Muscle& m : _muscles)
    if (m.rigidbody) m.rigidbody->WakeUp();
}

void RagdollPuppet::SetState(State state) {
  // Runs before the check for an unchanged state, so setting the current state still wakes the
  // puppet.
  WakeUp();
  if (state == _state) return;
  // The muscles are about to be placed on the bones, which must show the animated pose by then.
  RestoreSwungBones();
  _state = state;
  if (!MusclesAlive()) return;  // applied when the puppet is built
  if (state == State::Dead) {
    const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    for (Muscle& m : _muscles) {
      // The limb's motion over the last step, then the muscle exactly where the bone is now.
      const glm::vec3 v = (m.lastPosition - m.previousPosition) / dt;
      m.rigidbody->SetPosition(m.settings.bone->position());
      m.rigidbody->SetRotation(m.settings.bone->rotation() * m.offset);
      m.hitTime = -1.0f;
      m.rigidbody->SetIsKinematic(false);
      m.rigidbody->SetUseGravity(true);
      m.rigidbody->SetVelocity(v);
    }
    // Joint frames come from the bodies' poses, so this waits until all are placed. A disabled
    // puppet gets its joints in OnEnable.
    if (isActiveAndEnabled()) MakeJoints();
  } else {
    // The muscles stay where they fell until the next Follow puts them back on the bones.
    RemoveJoints();
    for (Muscle& m : _muscles) {
      m.hitTime = -1.0f;
      m.rigidbody->SetIsKinematic(true);
      m.rigidbody->SetUseGravity(true);
    }
  }
}

void RagdollPuppet::OnLateUpdate() {
  if (!MusclesAlive()) return;
  if (_state == State::Dead)
    BonesFromMuscles();
  else
    SwingBonesTowardsKnockedMuscles();
}

void RagdollPuppet::BonesFromMuscles() {
  // After the animation wrote the bones: parents first, so children land where their muscles are.
  for (int i : _boneOrder) {
    Muscle& m = _muscles[size_t(i)];
    m.settings.bone->SetPositionAndRotation(m.rigidbody->position(),
                                            m.rigidbody->rotation() * glm::inverse(m.offset));
  }
}

void RagdollPuppet::RestoreSwungBones() {
  if (!_bonesSwung) return;
  _bonesSwung = false;
  if (!MusclesAlive()) return;
  for (Muscle& m : _muscles) {
    if (!m.swung) continue;
    m.swung = false;
    m.settings.bone->SetLocalPosition(m.animatedLocalPosition);
    m.settings.bone->SetLocalRotation(m.animatedLocalRotation);
  }
}

void RagdollPuppet::SwingBonesTowardsKnockedMuscles() {
  for (int i : _boneOrder) {
    Muscle& m = _muscles[size_t(i)];
    if (m.hitTime < 0.0f) continue;
    // The reverse of the pin weight: 1 right after the hit, 0.75 halfway through recovery, 0 at
    // the end.
    const float follow = 1.0f - PinWeight(m);
    Transform& bone = *m.settings.bone;
    // Saved in local space, so a parent bone already swung in this loop does not alter what is
    // restored.
    m.animatedLocalPosition = bone.localPosition();
    m.animatedLocalRotation = bone.localRotation();
    m.swung = true;
    _bonesSwung = true;
    // Only a muscle without a parent moves its bone; the others stay attached to their parent
    // bone, already swung by now, and only turn.
    const glm::vec3 position =
        m.settings.parent < 0 ? glm::mix(bone.position(), m.rigidbody->position(), follow) : bone.position();
    // Turn the limb so that it points at its knocked muscle's far end (bones keep their length).
    const glm::vec3 animated = bone.rotation() * m.offset * glm::vec3(0, 1, 0);
    const glm::vec3 end = m.rigidbody->position() + m.rigidbody->rotation() * glm::vec3(0, m.length, 0);
    glm::quat swing{1, 0, 0, 0};
    const glm::vec3 toEnd = end - position;
    if (glm::dot(toEnd, toEnd) > 1e-10f) swing = glm::rotation(animated, glm::normalize(toEnd));
    // The swing is a world-space turn, hence on the left of the bone's rotation. A 40° swing with
    // follow 0.75 turns the bone by 30°.
    bone.SetPositionAndRotation(position, glm::slerp(glm::quat(1, 0, 0, 0), swing, follow) * bone.rotation());
  }
}

std::vector<int> RagdollPuppet::MusclesOfGroup(MuscleGroup group) const {
  std::vector<int> out;
  for (size_t i = 0; i < _muscles.size(); ++i)
    if (_muscles[i].settings.group == group) out.push_back(int(i));
  return out;
}

void RagdollPuppet::AddImpulse(int muscleIndex, glm::vec3 impulse, std::optional<glm::vec3> point) {
  if (muscleIndex < 0 || muscleIndex >= int(_muscles.size())) {
    Debug::LogError("RagdollPuppet '" + name() + "': no muscle " + std::to_string(muscleIndex) + " (it has " +
                    std::to_string(_muscles.size()) + ")");
    return;
  }
  Muscle& m = _muscles[size_t(muscleIndex)];
  // Comes before the force, because a kinematic body does not respond to impulses; a dead puppet's
  // muscles are dynamic already.
  if (_state == State::Alive) Knock(m);
  Rigidbody* rb = m.rigidbody;
  if (point)
    rb->AddForceAtPosition(impulse, *point, ForceMode::Impulse);
  else
    rb->AddForce(impulse, ForceMode::Impulse);
}

// Each muscle of the group takes the full impulse, not a share: 10 N·s on a group of two adds 20
// in total.
void RagdollPuppet::AddImpulse(MuscleGroup group, glm::vec3 impulse, std::optional<glm::vec3> point) {
  for (size_t i = 0; i < _muscles.size(); ++i)
    if (_muscles[i].settings.group == group) AddImpulse(int(i), impulse, point);
}

}  // namespace engine
