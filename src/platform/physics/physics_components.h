#pragma once
// Registers the physics component types for scene and template files: Rigidbody, SphereCollider,
// BoxCollider, CapsuleCollider, MeshCollider and RagdollPuppet, with their editor fields.
//
//   Rigidbody:       mass, drag, angularDrag, useGravity, isKinematic, freezeRotation, constraints
//                    (flags), interpolation (0 none, 1 interpolate, 2 extrapolate),
//                    collisionDetectionMode (0 discrete, 1 continuous)
//   every collider:  center, isTrigger, friction, bounciness
//   SphereCollider:  radius            BoxCollider: size
//   CapsuleCollider: radius, height, direction (0 x, 1 y, 2 z)
//   MeshCollider:    convex, vertices (flat x, y, z list), indices (triangles)
//   RagdollPuppet:   muscleLayer, muscles [{bone, end, group, parent, radius, length, mass,
//                    swingLimit, twistLimit}] (bone and end are object references)
namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
