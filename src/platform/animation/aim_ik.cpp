/*
 * Turns a chain of bones, and then an optional head bone, so that a chosen axis points at a goal.
 * OnEnable and OnDisable add the solver to the animation system and remove it. Solve binds the
 * bones on first use, undoes its last turn where no new pose replaced it, and then applies the
 * weighted turn.
 */
#include "platform/animation/aim_ik.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/animation/find_descendant.h"
#include "platform/core/game_object.h"

namespace engine::animation {

namespace {

// The shortest rotation taking unit vector a onto unit vector b.
glm::quat FromTo(glm::vec3 a, glm::vec3 b) {
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return glm::quat(1, 0, 0, 0);
  // Opposite vectors have a zero cross product and so no unique axis. Any perpendicular one will
  // do, built from X unless a lies too close to X.
  if (d <= -1.0f + 1e-6f) {
    glm::vec3 side = std::fabs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(a, side)));
  }
  glm::vec3 c = glm::cross(a, b);
  // Normalizing (1 + cos, cross) gives the half-angle quaternion without trigonometry: at 90
  // degrees, (1, 1) becomes cos 45 and sin 45.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat Partial(const glm::quat& q, float t) {
  return glm::slerp(glm::quat(1, 0, 0, 0), q, t);
}

}  // namespace

void AimIK::SetTarget(Transform* target) {
  _target = target ? Handle<GameObject>(&target->gameObject()) : nullptr;
}

Transform* AimIK::target() const {
  GameObject* o = _target.get();
  return o ? &o->transform() : nullptr;
}

glm::vec3 AimIK::AimPoint() const {
  Transform* t = target();
  return t ? t->position() : targetPosition;
}

void AimIK::Rebind() {
  _bound = false;
}

void AimIK::Bind() {
  _bound = true;
  _joints.clear();
  float total = 0.0f;
  for (size_t i = 0; i < bones.size(); ++i)
    total += i < boneWeights.size() ? std::max(0.0f, boneWeights[i]) : 0.0f;
  for (size_t i = 0; i < bones.size(); ++i) {
    Joint joint;
    joint.bone = FindDescendant(transform(), bones[i]);
    float w = i < boneWeights.size() ? std::max(0.0f, boneWeights[i]) : 0.0f;
    // Shares add up to 1: weights 1 and 3 give 0.25 and 0.75. When no weight is positive, the
    // bones share equally.
    joint.share = total > 0.0f ? w / total : 1.0f / float(bones.size());
    _joints.push_back(joint);
  }
  _hasHead = !headBone.empty();
  if (_hasHead) {
    Joint head;
    head.bone = FindDescendant(transform(), headBone);
    head.share = 1.0f;
    _joints.push_back(head);
  }
}

void AimIK::UndoUnposedTurn() {
  for (Joint& j : _joints) {
    GameObject* bone = j.bone.get();
    // An unchanged rotation means nothing has posed the bone since the last turn; a fresh pose is
    // left alone.
    if (j.turned && bone && bone->transform().localRotation() == j.written)
      bone->transform().SetLocalRotation(j.before);
    j.turned = false;
  }
}

void AimIK::Turn(Joint& joint, const glm::quat& worldRotation) {
  GameObject* bone = joint.bone.get();
  if (!bone) return;
  Transform& t = bone->transform();
  joint.before = t.localRotation();
  t.SetRotation(worldRotation * t.rotation());
  joint.written = t.localRotation();
  joint.turned = true;
}

void AimIK::Solve() {
  if (!_bound) Bind();
  UndoUnposedTurn();
  const float w = std::clamp(positionWeight, 0.0f, 1.0f);
  // Tested after the undo, so a weight dropped to 0 still releases the last turn.
  if (w <= 0.0f) return;
  const glm::vec3 goal = AimPoint();
  const glm::vec3 localAxis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 0, 1);

  // The body: the last body bone aims; every body bone takes its share of the weighted turn.
  const size_t bodyCount = _joints.size() - (_hasHead ? 1 : 0);
  if (bodyCount > 0) {
    if (GameObject* aimBone = _joints[bodyCount - 1].bone.get()) {
      glm::vec3 to = goal - aimBone->transform().position();
      if (glm::length(to) > 1e-4f) {
        glm::vec3 from = aimBone->transform().rotation() * localAxis;
        glm::quat turn = Partial(FromTo(glm::normalize(from), glm::normalize(to)), w);
        // Root first, since each child inherits its parent's turn. For 40 degrees with shares 0.35
        // and 0.65, the spine adds 14 and the chest 26, which brings the chest to 40.
        for (size_t i = 0; i < bodyCount; ++i) Turn(_joints[i], Partial(turn, _joints[i].share));
      }
    }
  }
  // The head finishes the turn from where the body left it.
  if (_hasHead) {
    Joint& head = _joints.back();
    if (GameObject* bone = head.bone.get()) {
      glm::vec3 to = goal - bone->transform().position();
      if (glm::length(to) > 1e-4f) {
        glm::vec3 from = bone->transform().rotation() * localAxis;
        Turn(head, Partial(FromTo(glm::normalize(from), glm::normalize(to)), w));
      }
    }
  }
}

void AimIK::OnEnable() {
  AnimationSystem::Get().Add(*this);
}

void AimIK::OnDisable() {
  if (_bound) UndoUnposedTurn();
  if (AnimationSystem* system = AnimationSystem::TryGet()) system->Remove(*this);
}

}  // namespace engine::animation
