// Weapons on the real physics and pools: projectiles and their ignore lists, arrows on contact,
// the melee wedge and the blizzard's sequence.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "game/actors/collision_model.h"
#include "game/actors/i_collision_control.h"
#include "game/character_fixture.h"
#include "game/combat/damage_data.h"
#include "game/combat/damage_interfaces.h"
#include "game/combat/ragdoll_impulse_data.h"
#include "game/combat/weapons/ability_blizzard.h"
#include "game/combat/weapons/base_projectile.h"
#include "game/combat/weapons/hit_box.h"
#include "game/combat/weapons/melee_attack.h"
#include "game/combat/weapons/simple_projectile_actor.h"
#include "game/pools/mega_pool.h"
#include "game/pools/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Records what it is hit and pushed with.
class Target : public engine::Component, public game::IDamageable, public game::IPhysical {
 public:
  // Appends each hit instead of summing, so comparing with a one-element list checks the amount
  // and that the hit came just once.
  void RecieveDamage(const game::IDamageData& data) override {
    damage.push_back(data.Damage());
    sources.push_back(data.DamageSource());
  }
  bool IsKinematic() const override { return false; }
  // Plain pushes are dropped; the tests look at ragdoll impulses alone.
  void AddForce(glm::vec3, float) override {}
  void ReceiveRagdollImpulse(const game::RagdollImpulseData& data) override {
    impulses.push_back(data.force);
  }
  std::vector<float> damage;
  std::vector<game::DamageSource> sources;
  std::vector<float> impulses;
};

class WeaponsTest : public character_test::CharacterTest {
 protected:
  // A static box at `at` that records its hits.
  Target* StaticTarget(glm::vec3 at, glm::vec3 size = {1.0f, 1.0f, 1.0f}) {
    // The object gets a collider but no Rigidbody, so it stays put when struck and the moving
    // projectile brings about the contact.
    engine::GameObject* object = engine::GameObject::Create("Target");
    object->transform().SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return object->AddComponent<Target>();
  }
  std::shared_ptr<const engine::Prefab> Arrow(bool dontDestroyOnHit, bool gravity) {
    // The two flags are spliced in as JSON literals. Gravity is on for arrows dropped onto a
    // target and off for those that have to fly straight.
    const std::string text = R"({"object": {"name": "Arrow", "components": [
        {"type": "SphereCollider", "radius": 0.05},
        {"type": "Rigidbody", "mass": 0.1, "useGravity": )" +
                             std::string(gravity ? "true" : "false") + R"(},
        {"type": "ArrowProjectile", "damage": 10, "dontDestroyOnHit": )" +
                             std::string(dontDestroyOnHit ? "true" : "false") + "}]}}";
    // The counter gives every call its own file name (Arrow0, Arrow1 and so on), so a template
    // with other flags does not overwrite an earlier one.
    return engine::Prefab::Load(WriteAsset("Templates/Arrow" + std::to_string(_arrows++) + ".json", text));
  }

 private:
  int _arrows = 0;
};

TEST_F(WeaponsTest, AnArrowHittingDealsItsDamageAndUnlessItStaysGoesBackAtOnce) {
  struct Case {
    bool pooled;
    bool dontDestroyOnHit;
  };
  // Varies where the arrow comes from and whether it stays after a hit, since the two together
  // decide its end: parked, destroyed or left in the scene.
  for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "pooled " << c.pooled << ", dontDestroyOnHit " << c.dontDestroyOnHit);
    Target* target = StaticTarget({0.0f, 0.0f, 0.0f});
    engine::GameObject* poolObject = engine::GameObject::Create("Pool");
    // Without a manager on the object, Instantiate hands out a plain copy, which is destroyed on
    // impact instead of parked.
    if (c.pooled) poolObject->AddComponent<game::PoolManager>();
    // The target's top is at 0.5 and the arrow's lower edge at 0.8 - 0.05 = 0.75, so it falls
    // 0.25. That takes about 0.23 s, well within the 40 frames (0.67 s).
    engine::GameObject* arrow = game::MegaPool::Instantiate(poolObject, Arrow(c.dontDestroyOnHit, true),
                                                            {0.0f, 0.8f, 0.0f}, glm::quat(1, 0, 0, 0));
    // The handle reads as null once the object is destroyed, while the raw pointer would dangle;
    // the checks below ask the handle before they use arrow.
    engine::Handle<engine::GameObject> handle = arrow;
    Frames(40);

    // The list has one entry even when the arrow stays in the scene after the hit, so lasting
    // contact does not deal damage again.
    EXPECT_EQ(target->damage, std::vector<float>{10.0f});
    EXPECT_EQ(target->sources, std::vector<game::DamageSource>{game::DamageSource::Weapon});
    if (c.dontDestroyOnHit) {
      ASSERT_TRUE(handle.get());
      EXPECT_TRUE(arrow->activeSelf());
    } else if (c.pooled) {
      ASSERT_TRUE(handle.get());
      EXPECT_FALSE(arrow->activeSelf());  // parked in its pool
      EXPECT_TRUE(arrow->GetComponent<engine::Rigidbody>()->isKinematic());
      // Taken out again, it flies as before.
      engine::GameObject* again = game::MegaPool::Instantiate(poolObject, Arrow(false, true),
                                                              {5.0f, 2.0f, 0.0f}, glm::quat(1, 0, 0, 0));
      Frames(1);
      EXPECT_FALSE(again->GetComponent<engine::Rigidbody>()->isKinematic());
      EXPECT_TRUE(again->GetComponent<engine::Collider>()->enabled());
      game::MegaPool::Despawn(again);
    } else {
      EXPECT_FALSE(handle.get());  // a plain copy is destroyed
    }
    // An inactive arrow is parked in its pool, so just an active one is removed here.
    if (handle.get() && handle->activeSelf()) engine::GameObject::Destroy(handle.get());
    engine::GameObject::Destroy(&target->gameObject());
    engine::GameObject::Destroy(poolObject);
    // Gives the destroyed objects a frame to go before the next case puts a target in the same
    // place.
    Frames(1);
  }
}

// The same shot is fired twice with the owner as the one difference. The second run is the
// control: it shows that the shooter's body really stands in the way, so reaching the wall in the
// first run is due to the ignore list.
TEST_F(WeaponsTest, AProjectileFiredByACharacterPassesThroughItsOwnColliders) {
  for (bool withOwner : {true, false}) {
    SCOPED_TRACE(withOwner ? "fired by the character" : "fired by nobody");
    game::PlayerControl* shooter = Spawn(Description("Shooter", {}), {0.0f, 0.0f, 0.0f});
    Target* wall = StaticTarget({3.0f, 1.5f, 0.0f}, {0.2f, 3.0f, 3.0f});
    // Lets the new character and wall settle into the physics before the shot.
    Frames(2);

    engine::GameObject* bow = engine::GameObject::Create("Bow");
    engine::GameObject* locator = engine::GameObject::Create("SpawnLocator", &bow->transform());
    locator->transform().SetPosition({0.0f, 1.5f, 0.0f});  // inside the shooter's capsule
    // The down axis points along +x, at the wall.
    locator->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    auto* actor = bow->AddComponent<game::SimpleProjectileActor>();
    actor->spawnLocator = &locator->transform();
    actor->projectile.prefab = Arrow(false, false);
    // Equal ends leave the range no spread, so both runs fire the same shot.
    actor->projectile.min = actor->projectile.max = 30.0f;
    // Comes before Launch, which fills the arrow's ignore list from the owner's colliders.
    if (withOwner) actor->SetOwner(shooter);
    const float health = *shooter->GetAttribute("health");

    engine::GameObject* arrow = actor->Launch();
    ASSERT_NE(arrow, nullptr);
    // Down is (0, -1, 0); turned 90 degrees about z it becomes (1, 0, 0), and the arrow has to
    // face that way. A dot product of 1 means the directions agree.
    EXPECT_NEAR(glm::dot(arrow->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    const std::vector<engine::Collider*>& own = shooter->collisionControl()->CollisionModel()->Colliders();
    // With an empty list the size comparison below would hold for an owner too and prove nothing.
    ASSERT_FALSE(own.empty());
    auto* shot = arrow->GetComponent<game::BaseProjectile>();
    EXPECT_EQ(shot->IgnoreColliders().size(), withOwner ? own.size() : 0u);
    engine::Handle<engine::GameObject> handle = arrow;
    Frames(60);

    if (withOwner) {
      EXPECT_EQ(wall->damage, std::vector<float>{10.0f});
      // Compared with the value read before the launch, so the shot has not hurt its own shooter
      // on the way out.
      EXPECT_EQ(*shooter->GetAttribute("health"), health);
    } else {
      EXPECT_TRUE(wall->damage.empty());  // stopped by the shooter's own body
    }
    // The arrow may already have destroyed itself on impact, so the handle is asked first.
    if (handle.get()) engine::GameObject::Destroy(handle.get());
    engine::GameObject::Destroy(bow);
    engine::GameObject::Destroy(&wall->gameObject());
    engine::GameObject::Destroy(&shooter->gameObject());
    Frames(1);
  }
}

// Setting a list replaces the old one and also undoes its ignored pairs. Otherwise a projectile
// used again would go on passing through colliders of its earlier list. The pair flags are read
// directly, with no frame in between.
TEST_F(WeaponsTest, ANewIgnoreListLetsTheOldCollidersMeetTheProjectileAgain) {
  engine::GameObject* arrow = engine::GameObject::Create("Arrow");
  auto* own = arrow->AddComponent<engine::SphereCollider>();
  auto* shot = arrow->AddComponent<game::ArrowProjectile>();
  auto* a = engine::GameObject::Create("A")->AddComponent<engine::SphereCollider>();
  auto* b = engine::GameObject::Create("B")->AddComponent<engine::SphereCollider>();
  shot->SetIgnoreColliders({a});
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*own, *a));
  shot->SetIgnoreColliders({b});
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*own, *a));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*own, *b));
  EXPECT_EQ(shot->IgnoreColliders(), std::vector<engine::Collider*>{b});
}

// The wedge's corners in the space of the hit box's parent.
std::vector<glm::vec3> ParentSpace(const game::HitBox& box, const std::vector<glm::vec3>& points) {
  std::vector<glm::vec3> out;
  // Applies the rotation and leaves out position and scale, which is enough because the test's box
  // keeps its default place and size.
  for (glm::vec3 p : points) out.push_back(box.transform().localRotation() * p);
  return out;
}

TEST_F(WeaponsTest, TheHitBoxIsAWedgeCentredOnForwardWithItsFacesOutwards) {
  struct Case {
    int step;
    float angle, radius, height;
  };
  // One case has many narrow steps and the other a few wide ones; both angles stay below 180
  // degrees, which keeps the wedge convex as the face check requires.
  for (Case c : {Case{10, 90.0f, 2.0f, 1.0f}, Case{4, 160.0f, 1.0f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << ", angle " << c.angle);
    engine::GameObject* object = engine::GameObject::Create("HitBox");
    object->AddComponent<engine::MeshFilter>();
    auto* collider = object->AddComponent<engine::MeshCollider>();
    auto* box = object->AddComponent<game::HitBox>();
    // Has to be set before BuildHitBox, which takes the number of arc points from it.
    box->step = c.step;
    box->BuildHitBox(c.radius, c.angle, c.height);

    const engine::Mesh& mesh = *box->meshFilter->mesh;
    EXPECT_EQ(mesh.name, "ProceduralHitBox");
    // Each arc point is a lower and an upper vertex, and the tip adds one more pair: step 10 gives
    // 2 * 10 + 2 = 22.
    ASSERT_EQ(mesh.vertices().size(), size_t(2 * c.step + 2));
    // Step 10 has 9 arc segments with 4 triangles each (two outside, one on top, one below) plus 2
    // for each flat side: 36 + 4 = 40 triangles, or 120 indices.
    ASSERT_EQ(mesh.triangles().size(), size_t(12 * c.step));
    // The collider has to carry the same geometry as the visible mesh, or hits would not match the
    // wedge.
    EXPECT_EQ(collider->vertices(), mesh.vertices());
    EXPECT_EQ(collider->indices(), mesh.triangles());

    // Arc ends: half the angle to the right of forward first, half to the left last.
    const std::vector<glm::vec3> v = ParentSpace(*box, mesh.vertices());
    const float half = glm::radians(c.angle / 2.0f);
    // Even indices are lower vertices, so for step 10 the last arc point is at 2 * 9 = 18 and its
    // upper twin at 19.
    const glm::vec3 first = v[0], last = v[size_t(2 * (c.step - 1))];
    // For 90 degrees and radius 2 the half angle is 45, so x and z are both 2 * 0.707 = 1.414; the
    // last point mirrors x.
    EXPECT_NEAR(first.x, c.radius * std::sin(half), 1e-4f);
    EXPECT_NEAR(first.z, c.radius * std::cos(half), 1e-4f);
    EXPECT_NEAR(last.x, -c.radius * std::sin(half), 1e-4f);
    EXPECT_NEAR(last.z, c.radius * std::cos(half), 1e-4f);
    EXPECT_NEAR(v[1].y - v[0].y, c.height, 1e-5f);
    // The tip pair follows the arc: index 20 for step 10 is the origin, and 21 lies straight above
    // it.
    EXPECT_EQ(v[size_t(2 * c.step)], glm::vec3(0.0f));
    EXPECT_NEAR(v[size_t(2 * c.step + 1)].y, c.height, 1e-5f);

    // Every face looks away from the inside of the (convex) wedge.
    glm::vec3 inside(0.0f);
    // The mean of the vertices of a convex shape lies inside it, which gives the outward test its
    // reference point.
    for (glm::vec3 p : mesh.vertices()) inside += p / float(mesh.vertices().size());
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      const glm::vec3 a = mesh.vertices()[t[i]], b = mesh.vertices()[t[i + 1]], d = mesh.vertices()[t[i + 2]];
      // The direction of the cross product follows the order of the corners, so a triangle wound
      // the wrong way gives a negative dot product below.
      const glm::vec3 normal = glm::cross(b - a, d - a);
      EXPECT_GT(glm::dot(normal, (a + b + d) / 3.0f - inside), 0.0f) << "triangle " << i / 3;
    }
    engine::GameObject::Destroy(object);
  }
}

TEST_F(WeaponsTest, AMeleeSwingHitsWhatIsInItsWedgeOnceAndGoesAwayAfterItsLifetime) {
  // Spawn takes its template from this asset. The DestroyMe time of 10 is far longer than the
  // test, so the swing's disappearance has to come from the lifetime passed to Spawn.
  WriteAsset("Resources/MeleeAttack.json", R"({"object": {"name": "MeleeAttack", "components": [
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "MeleeAttack"}, {"type": "DestroyMe", "deathtimer": 10}],
    "children": [{"name": "HitBox", "components": [{"type": "MeshFilter"},
      {"type": "MeshCollider", "convex": true, "isTrigger": true}, {"type": "HitBox"}]}]}})");
  auto body = [](glm::vec3 at) {
    engine::GameObject* object = engine::GameObject::Create("Body");
    object->transform().SetPosition(at);
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    // Without gravity the bodies hover at y = 0.5, halfway up the wedge of height 1.
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return object->AddComponent<Target>();
  };
  // Swinging towards +x: the wedge spans 45 degrees either side of it.
  Target* ahead = body({1.2f, 0.5f, 0.3f});
  Target* behind = body({-1.2f, 0.5f, 0.0f});
  // At 90 degrees to the swing, its centre is 0.85 from the wedge's edge, more than its own radius
  // of 0.2.
  Target* aside = body({0.0f, 0.5f, 1.2f});
  Frames(2);

  game::MeleeAttack* swing =
      game::MeleeAttack::Spawn(nullptr, false, glm::vec3(0.0f), {1.0f, 0.0f, 0.0f}, 2.0f, 90.0f, 1.0f, 25.0f,
                               0.5f, game::RagdollImpulseData({1, 0, 0}, 0, 7.0f));
  ASSERT_NE(swing, nullptr);
  engine::Handle<engine::GameObject> handle = &swing->gameObject();
  Frames(10);
  // One entry after ten frames: a body that remains in the wedge is struck once per swing, not
  // once per frame.
  EXPECT_EQ(ahead->damage, std::vector<float>{25.0f});
  EXPECT_EQ(ahead->impulses, std::vector<float>{7.0f});
  EXPECT_TRUE(behind->damage.empty());
  EXPECT_TRUE(aside->damage.empty());

  Frames(30);  // past the half second of its lifetime
  // Ten and thirty frames make 0.67 s. The check accepts a swing that was destroyed as well as one
  // that was merely switched off.
  EXPECT_FALSE(handle.get() && handle->activeInHierarchy());
}

TEST_F(WeaponsTest, AMeleeSwingWithoutItsTemplateSaysWhatIsMissing) {
  try {
    game::MeleeAttack::Spawn(nullptr, false, glm::vec3(0.0f), {0, 0, 1}, 2.0f, 90.0f, 1.0f, 1.0f, 1.0f);
    // Reached when Spawn returns without throwing; without this line a silent return would pass
    // the test.
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    // The message has to name the template, so that whoever reads the error knows which asset to
    // supply.
    EXPECT_NE(std::string(e.what()).find("MeleeAttack"), std::string::npos) << e.what();
  }
}

// Follows one launch through its stages by running frames up to a point between two of them. Each
// check that the next object is absent pins the order: marker, falling icicle, explosion, marker
// gone.
TEST_F(WeaponsTest, TheBlizzardMarksDropsExplodesAndClearsTheMarker) {
  WriteAsset("Templates/Marker.json", R"({"object": {"name": "Marker"}})");
  WriteAsset("Templates/Icicle.json", R"({"object": {"name": "Icicle"}})");
  WriteAsset("Templates/Blast.json", R"({"object": {"name": "Blast"}})");
  auto* blizzard = engine::GameObject::Create("Blizzard")->AddComponent<game::AbilityBlizzard>();
  blizzard->aimingMarker = engine::Prefab::Load("Templates/Marker.json");
  blizzard->fallingProjectile = engine::Prefab::Load("Templates/Icicle.json");
  blizzard->explosion = engine::Prefab::Load("Templates/Blast.json");
  const glm::vec3 at(2.0f, 0.5f, -1.0f);
  blizzard->Launch(at);

  // Instances carry the prefab's name with "(Clone)" added; the lookup gives null until that stage
  // has begun.
  auto find = [](const char* name) { return engine::GameObject::Find(std::string(name) + "(Clone)"); };
  engine::GameObject* marker = find("Marker");
  ASSERT_NE(marker, nullptr);
  // Kept for the last check, when the marker may have been destroyed and the raw pointer must no
  // longer be used.
  engine::Handle<engine::GameObject> markerHandle = marker;
  Frames(21);  // 0.35 s
  EXPECT_NEAR(marker->transform().localScale().x, 0.25f, 1e-4f);
  EXPECT_EQ(find("Icicle"), nullptr);

  // 61 frames have now run, about 1.02 s: the icicle exists and is still above the target point.
  Frames(40);  // past the launch delay
  engine::GameObject* icicle = find("Icicle");
  ASSERT_NE(icicle, nullptr);
  EXPECT_GT(icicle->transform().position().y, at.y);
  EXPECT_EQ(find("Blast"), nullptr);

  // 123 frames in total, about 2.05 s.
  Frames(62);  // past the fall
  engine::GameObject* blast = find("Blast");
  ASSERT_NE(blast, nullptr);
  // The explosion is placed at the exact point given to Launch, hence the comparison without
  // tolerance.
  EXPECT_EQ(blast->transform().position(), at);
  Frames(30);  // the marker shrinks away
  EXPECT_FALSE(markerHandle.get() && markerHandle->activeInHierarchy());
}

}  // namespace
