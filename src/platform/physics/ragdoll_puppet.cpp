#include "platform/physics/ragdoll_puppet.h"

#include <algorithm>
#include <numeric>
#include <string>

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
    if (s.parent < -1 || s.parent >= int(i)) {
      Debug::LogError(where + "muscle " + std::to_string(i) + " names parent " + std::to_string(s.parent) +
                      ", which is not an earlier muscle; the puppet has no muscles");
      return;
    }
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  Rigidbody* character = CharacterBody(gameObject());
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
    glm::vec3 axis(0, 1, 0);
    float length = std::max(s.length, 0.0f);
    if (s.end) {
      glm::vec3 d = s.bone->InverseTransformDirection(s.end->position() - bonePosition);
      float len = glm::length(d);
      if (len > 1e-4f) {
        axis = d / len;
        length = len;
      }
    }
    m.offset = glm::rotation(glm::vec3(0, 1, 0), axis);
    m.depth = DepthOf(*s.bone);
    m.lastPosition = m.previousPosition = bonePosition;

    GameObject* o = GameObject::Create(s.bone->gameObject().name + " Muscle", &root->transform());
    o->SetActive(false);  // configure before joining the world
    o->layer = muscleLayer >= 0 ? muscleLayer : s.bone->gameObject().layer;
    o->transform().SetPositionAndRotation(bonePosition, boneRotation * m.offset);
    m.object = o;
    m.rigidbody = o->AddComponent<Rigidbody>();
    m.rigidbody->SetMass(s.mass);
    m.rigidbody->SetIsKinematic(true);
    m.rigidbody->SetDrag(0.1f);
    m.rigidbody->SetAngularDrag(2.0f);
    m.rigidbody->SetIgnoreGroup(_group);
    m.collider = o->AddComponent<CapsuleCollider>();
    const float radius = std::max(s.radius, 1e-3f);
    m.collider->SetRadius(radius);
    m.collider->SetHeight(std::max(length, 2.0f * radius));
    m.collider->SetDirection(1);
    m.collider->SetCenter(glm::vec3(0, length * 0.5f, 0));
    _muscles.push_back(m);
  }
  for (Muscle& m : _muscles) m.object->SetActive(true);
}

void RagdollPuppet::OnEnable() {
  if (!_built) {
    Build();
    if (_state == State::Dead) {
      _state = State::Alive;
      SetState(State::Dead);
    }
  } else if (GameObject* root = _root.get()) {
    root->SetActive(true);
    if (_state == State::Dead) MakeJoints();
  }
}

void RagdollPuppet::OnDisable() {
  RemoveJoints();
  if (GameObject* root = _root.get()) root->SetActive(false);
}

void RagdollPuppet::OnDestroy() {
  if (GameObject* root = _root.get()) GameObject::Destroy(root);
  _root.Reset();
}

void RagdollPuppet::Follow() {
  for (Muscle& m : _muscles) {
    const glm::vec3 p = m.settings.bone->position();
    m.previousPosition = m.lastPosition;
    m.lastPosition = p;
    m.object->transform().SetPositionAndRotation(p, m.settings.bone->rotation() * m.offset);
  }
}

bool RagdollPuppet::MusclesAlive() {
  if (!_built) return false;
  if (_root) return true;
  // The muscle root went with another scene (or was destroyed): the muscles are gone with it.
  _muscles.clear();
  _built = false;
  return false;
}

void RagdollPuppet::OnPhysicsStep() {
  if (_state == State::Alive && MusclesAlive()) Follow();
}

void RagdollPuppet::MakeJoints() {
  PhysicsWorldImpl& w = PhysicsWorld::Get().impl();
  // Rotating the frame by 90° about z puts the joint's twist axis (x) along the muscle's +y.
  const glm::quat xToY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (Muscle& m : _muscles) {
    if (m.settings.parent < 0 || m.joint) continue;
    Muscle& parent = _muscles[size_t(m.settings.parent)];
    m.joint =
        w.AddConeTwistJoint(*parent.rigidbody, *m.rigidbody, m.rigidbody->position(),
                            m.rigidbody->rotation() * xToY, m.settings.swingLimit, m.settings.twistLimit);
  }
}

void RagdollPuppet::RemoveJoints() {
  if (!Engine::HasCurrent()) return;
  PhysicsWorld* world = Engine::Get().GetSystem<PhysicsWorld>();
  for (Muscle& m : _muscles) {
    if (m.joint && world) world->impl().RemoveJoint(m.joint);
    m.joint = 0;
  }
}

void RagdollPuppet::SetState(State state) {
  if (state == _state) return;
  _state = state;
  if (!MusclesAlive()) return;  // applied when the puppet is built
  if (state == State::Dead) {
    const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    for (Muscle& m : _muscles) {
      // The limb's motion over the last step, then the muscle exactly where the bone is now.
      const glm::vec3 v = (m.lastPosition - m.previousPosition) / dt;
      m.rigidbody->SetPosition(m.settings.bone->position());
      m.rigidbody->SetRotation(m.settings.bone->rotation() * m.offset);
      m.rigidbody->SetIsKinematic(false);
      m.rigidbody->SetVelocity(v);
    }
    if (isActiveAndEnabled()) MakeJoints();
  } else {
    RemoveJoints();
    for (Muscle& m : _muscles) m.rigidbody->SetIsKinematic(true);
  }
}

void RagdollPuppet::OnLateUpdate() {
  if (_state != State::Dead || !MusclesAlive()) return;
  // After the animation wrote the bones: parents first, so children land where their muscles are.
  std::vector<int> order(_muscles.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return _muscles[size_t(a)].depth < _muscles[size_t(b)].depth; });
  for (int i : order) {
    Muscle& m = _muscles[size_t(i)];
    m.settings.bone->SetPositionAndRotation(m.rigidbody->position(),
                                            m.rigidbody->rotation() * glm::inverse(m.offset));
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
  Rigidbody* rb = _muscles[size_t(muscleIndex)].rigidbody;
  if (point)
    rb->AddForceAtPosition(impulse, *point, ForceMode::Impulse);
  else
    rb->AddForce(impulse, ForceMode::Impulse);
}

void RagdollPuppet::AddImpulse(MuscleGroup group, glm::vec3 impulse, std::optional<glm::vec3> point) {
  for (size_t i = 0; i < _muscles.size(); ++i)
    if (_muscles[i].settings.group == group) AddImpulse(int(i), impulse, point);
}

}  // namespace engine
