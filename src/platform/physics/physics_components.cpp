/*
 * Registers the physics components under their names, each with a function that reads its fields
 * and, for bodies and primitive colliders, one that copies a live component. The readers share a
 * pattern: take the component's current value, let Field overwrite it, check it, then store it. A
 * field left out of the data therefore keeps the value the component already had. Nearly all
 * values go through the component's setters, so a component already in the world is updated as
 * well.
 */
#include "platform/physics/physics_components.h"

#include "platform/core/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

// Reads a number over the given default and returns it for the setter. The test is written as a
// negated >= so that NaN fails too; zero passes.
float NonNegative(FieldReader& f, std::string_view name, float value) {
  f.Field(name, value);
  if (!(value >= 0.0f)) f.Fail(name, "must not be negative");
  return value;
}

// The fields shared by the collider readers below, each of which calls this before reading its
// own.
void ColliderFields(FieldReader& f, Collider& c) {
  glm::vec3 center = c.center();
  f.Field("center", center);
  c.SetCenter(center);
  bool trigger = c.isTrigger();
  f.Field("isTrigger", trigger);
  c.SetIsTrigger(trigger);
  c.SetFriction(NonNegative(f, "friction", c.friction()));
  c.SetBounciness(NonNegative(f, "bounciness", c.bounciness()));
}

void ReadRigidbodyConstraints(FieldReader& f, Rigidbody& rb) {
  int constraints = int(rb.constraints());
  f.Field("constraints", constraints);
  // The negative test comes first because the cast would turn -1 into a huge number. Masking with
  // the complement of FreezeAll then leaves just the bits that name no known constraint, and one
  // such bit is enough to fail.
  if (constraints < 0 || (uint32_t(constraints) & ~uint32_t(RigidbodyConstraints::FreezeAll)))
    f.Fail("constraints", "unknown constraint flags");
  rb.SetConstraints(uint32_t(constraints));
  // Applied after constraints, so it has the last word when both are given. When it is absent, the
  // flags set above are left untouched.
  if (f.Has("freezeRotation")) {
    bool b = rb.freezeRotation();
    f.Field("freezeRotation", b);
    rb.SetFreezeRotation(b);
  }
}

void ReadRigidbodyFields(FieldReader& f, Rigidbody& rb) {
  float mass = rb.mass();
  f.Field("mass", mass);
  // Zero is refused because Bullet takes a mass of 0 to mean a static body. The negated form also
  // catches NaN.
  if (!(mass > 0.0f)) f.Fail("mass", "must be greater than 0");
  rb.SetMass(mass);
  rb.SetDrag(NonNegative(f, "drag", rb.drag()));
  rb.SetAngularDrag(NonNegative(f, "angularDrag", rb.angularDrag()));
  bool b = rb.useGravity();
  f.Field("useGravity", b);
  rb.SetUseGravity(b);
  b = rb.isKinematic();
  f.Field("isKinematic", b);
  rb.SetIsKinematic(b);
  ReadRigidbodyConstraints(f, rb);
  int mode = int(rb.interpolation());
  f.Field("interpolation", mode);
  // Checked before the cast, so that no value outside the enum reaches the body.
  if (mode < 0 || mode > 2) f.Fail("interpolation", "must be 0, 1 or 2");
  rb.SetInterpolation(RigidbodyInterpolation(mode));
  mode = int(rb.collisionDetectionMode());
  f.Field("collisionDetectionMode", mode);
  if (mode < 0 || mode > 1) f.Fail("collisionDetectionMode", "must be 0 or 1");
  rb.SetCollisionDetectionMode(CollisionDetectionMode(mode));
}

void ReadMeshColliderFields(FieldReader& f, MeshCollider& c) {
  ColliderFields(f, c);
  bool convex = c.convex();
  f.Field("convex", convex);
  c.SetConvex(convex);
  // Without vertices the mesh is left as it is, though convex has already been applied.
  if (!f.Has("vertices")) return;
  std::vector<float> flat;
  f.Field("vertices", flat);
  // Six numbers make two vertices; seven are an error. The check also keeps flat[i + 2] in bounds
  // in the loop below.
  if (flat.size() % 3 != 0) f.Fail("vertices", "needs x, y, z triples");
  std::vector<int> raw;
  // Stays empty when the field is absent, which suits a convex mesh, as it needs just vertices.
  f.Field("indices", raw);
  if (raw.size() % 3 != 0) f.Fail("indices", "needs index triples (triangles)");
  std::vector<glm::vec3> vertices;
  for (size_t i = 0; i < flat.size(); i += 3) vertices.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
  std::vector<uint32_t> indices;
  for (int i : raw) {
    // Tested while still signed: cast first, -1 would become 4294967295. With 4 vertices the valid
    // indices are 0 to 3.
    if (i < 0 || size_t(i) >= vertices.size())
      f.Fail("indices", "index " + std::to_string(i) + " is out of range");
    indices.push_back(uint32_t(i));
  }
  c.SetMesh(std::move(vertices), std::move(indices));
}

// One entry of "muscles"; index is its place in the list (a parent must come before it).
void ReadMuscleFields(FieldReader& m, int index, MuscleSettings& s) {
  m.Field("bone", s.bone);
  // The one required field; the others have defaults in MuscleSettings.
  if (!s.bone) m.Fail("bone", "is required");
  m.Field("end", s.end);
  int group = int(s.group);
  m.Field("group", group);
  if (group < 0 || group > int(MuscleGroup::Prop)) m.Fail("group", "must be a muscle group from 0 to 7");
  s.group = MuscleGroup(group);
  m.Field("parent", s.parent);
  // Requiring an earlier index rules out cycles and lets the list be walked parents first. Muscle
  // 3 may name 0, 1, 2 or -1; muscle 0 can have only -1.
  if (s.parent < -1 || s.parent >= index) m.Fail("parent", "must be -1 or the index of an earlier muscle");
  s.radius = NonNegative(m, "radius", s.radius);
  s.length = NonNegative(m, "length", s.length);
  s.mass = NonNegative(m, "mass", s.mass);
  s.swingLimit = NonNegative(m, "swingLimit", s.swingLimit);
  s.twistLimit = NonNegative(m, "twistLimit", s.twistLimit);
}

void ReadRagdollPuppetFields(FieldReader& f, RagdollPuppet& p) {
  f.Field("muscleLayer", p.muscleLayer);
  // muscleLayer is a plain member that Field writes directly, so the check comes after the store.
  if (p.muscleLayer < -1 || p.muscleLayer > 31) f.Fail("muscleLayer", "must be -1 or a layer from 0 to 31");
  if (!f.Has("muscles")) return;
  // Sized before the records are read, so that each index has a slot to fill. Assigning fresh
  // settings also discards earlier entries, so nothing from an old list carries over.
  p.muscleSettings.assign(size_t(f.ArraySize("muscles")), MuscleSettings{});
  f.RecordArray("muscles", [&](FieldReader& m, int index) {
    ReadMuscleFields(m, index, p.muscleSettings[size_t(index)]);
  });
}

// What a copy of a live body keeps: its settings, not its motion.
void CopyRigidbody(const Rigidbody& from, Rigidbody& to, const CopyMap&) {
  // The copy map goes unused, since none of these settings refers to another object.
  to.SetMass(from.mass());
  to.SetDrag(from.drag());
  to.SetAngularDrag(from.angularDrag());
  to.SetUseGravity(from.useGravity());
  to.SetIsKinematic(from.isKinematic());
  to.SetConstraints(from.constraints());
  to.SetInterpolation(from.interpolation());
  to.SetCollisionDetectionMode(from.collisionDetectionMode());
}

// The part shared by the collider copiers below; each adds its own dimensions afterwards.
void CopyCollider(const Collider& from, Collider& to) {
  to.SetCenter(from.center());
  to.SetIsTrigger(from.isTrigger());
  to.SetFriction(from.friction());
  to.SetBounciness(from.bounciness());
}

void RegisterBodies(ComponentRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody", ReadRigidbodyFields).CopiesWith(CopyRigidbody);
}

void RegisterColliders(ComponentRegistry& registry) {
  registry.Register<SphereCollider>("SphereCollider", [](FieldReader& f, SphereCollider& c) {
    ColliderFields(f, c);
    c.SetRadius(NonNegative(f, "radius", c.radius()));
  }).CopiesWith([](const SphereCollider& from, SphereCollider& to, const CopyMap&) {
    CopyCollider(from, to);
    to.SetRadius(from.radius());
  });
  registry.Register<BoxCollider>("BoxCollider", [](FieldReader& f, BoxCollider& c) {
    ColliderFields(f, c);
    glm::vec3 size = c.size();
    f.Field("size", size);
    // Zero is allowed on an axis; one negative component is enough to fail.
    if (size.x < 0 || size.y < 0 || size.z < 0) f.Fail("size", "must not be negative");
    c.SetSize(size);
  }).CopiesWith([](const BoxCollider& from, BoxCollider& to, const CopyMap&) {
    CopyCollider(from, to);
    to.SetSize(from.size());
  });
  registry.Register<CapsuleCollider>("CapsuleCollider", [](FieldReader& f, CapsuleCollider& c) {
    ColliderFields(f, c);
    c.SetRadius(NonNegative(f, "radius", c.radius()));
    c.SetHeight(NonNegative(f, "height", c.height()));
    int direction = c.direction();
    f.Field("direction", direction);
    // SetDirection stores the axis unchecked, so the range is enforced here.
    if (direction < 0 || direction > 2) f.Fail("direction", "must be 0 (x), 1 (y) or 2 (z)");
    c.SetDirection(direction);
  }).CopiesWith([](const CapsuleCollider& from, CapsuleCollider& to, const CopyMap&) {
    CopyCollider(from, to);
    to.SetRadius(from.radius());
    to.SetHeight(from.height());
    to.SetDirection(from.direction());
  });
  registry.Register<MeshCollider>("MeshCollider", ReadMeshColliderFields);
}

void RegisterRagdolls(ComponentRegistry& registry) {
  registry.Register<RagdollPuppet>("RagdollPuppet", ReadRagdollPuppetFields);
}

}  // namespace

// The entry point, and the one function here visible to other sources. A new physics component
// must be registered in one of these helpers before data can name it.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  RegisterBodies(registry);
  RegisterColliders(registry);
  RegisterRagdolls(registry);
}

}  // namespace engine
