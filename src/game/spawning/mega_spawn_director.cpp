/*
 * Turns each positive answer of the spawn actor into one primitive and one further request, so the
 * drops form a chain that the answers keep going. The requests go out through the base class's
 * Compute, which calls Request, and n carries the progress from one answer to the next.
 * CreatePrimitive uses no director state and can be called on its own.
 */
#include "game/spawning/mega_spawn_director.h"

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

const char* PrimitiveName(engine::PrimitiveType type) {
  switch (type) {
    case engine::PrimitiveType::Box:
      return "Cube";
    case engine::PrimitiveType::Sphere:
      return "Sphere";
    case engine::PrimitiveType::Capsule:
      return "Capsule";
    case engine::PrimitiveType::Cylinder:
      return "Cylinder";
    case engine::PrimitiveType::Plane:
      return "Plane";
    case engine::PrimitiveType::Quad:
      return "Quad";
  }
  return "Primitive";
}

}  // namespace

engine::GameObject* CreatePrimitive(engine::PrimitiveType type, glm::vec3 position) {
  engine::GameObject* o = engine::GameObject::Create(PrimitiveName(type));
  o->transform().SetPosition(position);
  o->AddComponent<engine::MeshRenderer>()->mesh = engine::Primitives::Shared(type);
  switch (type) {
    case engine::PrimitiveType::Sphere:
      o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
      break;
    // Cylinders borrow the capsule collider, 2 high with a radius of 0.5.
    case engine::PrimitiveType::Capsule:
    case engine::PrimitiveType::Cylinder: {
      auto* capsule = o->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(2.0f);
      break;
    }
    case engine::PrimitiveType::Box:
      o->AddComponent<engine::BoxCollider>();
      break;
    case engine::PrimitiveType::Plane:
      o->AddComponent<engine::BoxCollider>()->SetSize({1, 0.01f, 1});
      break;
    case engine::PrimitiveType::Quad:
      o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.01f});
      break;
  }
  return o;
}

MegaSpawnRequest MegaSpawnDirector::Request() const {
  // The complement is taken of the layer's index, not of a bit: index 0, also used when the name
  // is unknown, gives 0xFFFFFFFF, which is all 32 bits.
  const int defaultLayer = engine::Layers::NameToLayer("Default");
  return MegaSpawnRequest(glm::vec3(4.0f), ~uint32_t(defaultLayer < 0 ? 0 : defaultLayer));
}

void MegaSpawnDirector::ComputeCallback(const SpawnActorCallback& callback) {
  if (callback.status != SpawnActorCallbackStatus::Positive || !callback.spawnPoint) return Compute();
  // The count moves before the test, so with N = 2 the first answer makes n 1 and drops a shape,
  // and the second makes n 2 and finishes. A refusal has already returned and leaves n as it was.
  if (++n >= N) return Finish();
  CreatePrimitive(primitiveType, (*callback.spawnPoint)[0]);
  Compute();
}

}  // namespace game
