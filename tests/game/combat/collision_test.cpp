// Collision and ragdoll of a character: who deals damage to whom, trigger contacts and pick-ups,
// colliders ignoring a ball, the body centre, ragdoll impulses at the end of the frame.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/collision_model.h"
#include "game/character_fixture.h"
#include "game/combat/collision_control.h"
#include "game/combat/i_pickable.h"
#include "game/combat/picked_data.h"
#include "game/combat/ragdoll_control.h"
#include "game/combat/ragdoll_impulse_data.h"
#include "platform/core/layers.h"
#include "platform/core/prefab.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/kept_subscriptions.h"

namespace {

using testing::ElementsAre;

// Spawns characters through the shared fixture, runs frames and then reads what the contacts did
// to health, events, colliders and ragdoll. Distances, layers and sensor radii decide who meets
// whom: bodies that overlap collide, while a sensor reports a neighbour it does not touch with the
// body. Event callbacks append to vectors, so a test can check both which events came and in what
// order. Contacts arise while frames run, so spawning and subscribing come before Frames, and the
// expectations after it.
constexpr int kCharacterLayer = 9;

class Coin : public engine::Component, public game::IPickable {
 public:
  // Returns a reference, so the string has to live in the component; a literal returned here would
  // bind the reference to a temporary.
  const std::string& AttributeName() const override { return name; }
  float Value() const override { return 5.0f; }
  std::string name = "money";
};

class CollisionTest : public character_test::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // Ties the number the tests pass as bodyLayer to the layer name "Character".
    engine::Layers::SetName(kCharacterLayer, "Character");
    // A ground for everybody to stand on.
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
    ground->SetSize({50.0f, 1.0f, 50.0f});
    // The box is 1 high, so a centre at -0.5 puts its top face at y = 0, the height at which the
    // characters are spawned.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
  }
  // The cast gives null for any other kind of control; callers rely on the spawned characters
  // carrying this one.
  game::CollisionControl* Collision(game::PlayerControl* body) {
    return dynamic_cast<game::CollisionControl*>(body->collisionControl());
  }
  float Health(game::PlayerControl* body) { return *body->GetAttribute("health"); }
  // The lambda copies the name, because the caller's string may be a temporary that is gone when
  // the event fires, and writes to a fixture member that outlives this call.
  void Dying(game::PlayerControl* body, const std::string& name) {
    test::KeepForTest(body->PlayerStartDyingEvent.Subscribe(
        [this, name](game::IPlayerControl*) { dying.push_back(name); }));
  }
  std::vector<std::string> dying;
};

// Contact works both ways: at 0.5 apart each body harms the other. Which death is announced first
// is left open, but the match wants exactly two entries, so a death reported twice would fail.
TEST_F(CollisionTest, TwoCharactersWhoseBodiesTouchKillEachOther) {
  game::PlayerControl* a = Spawn(Description("A", {}), {0.0f, 0.0f, 0.0f});
  game::PlayerControl* b = Spawn(Description("B", {}), {0.5f, 0.0f, 0.0f});
  Dying(a, "A");
  Dying(b, "B");
  Frames(3);
  EXPECT_THAT(dying, testing::UnorderedElementsAre("A", "B"));
  for (auto* body : {a, b}) {
    EXPECT_LE(Health(body), 0.0f);
    // Death also changes the physics: the main body turns kinematic and its first collider is
    // switched off.
    EXPECT_TRUE(body->rigidBody()->isKinematic());
    EXPECT_FALSE(Collision(body)->CollisionModel()->Colliders().front()->enabled());
  }
}

TEST_F(CollisionTest, BodiesOnLayersThatDoNotCollideLeaveEachOtherAlone) {
  // Set before the spawns, so the pair is already ignored in the first frame in which the bodies
  // overlap.
  engine::Physics::IgnoreLayerCollision(24, 24, true);
  game::PlayerControl* a = Spawn(Description("A", {.bodyLayer = 24}), {0.0f, 0.0f, 0.0f});
  game::PlayerControl* b = Spawn(Description("B", {.bodyLayer = 24}), {0.3f, 0.0f, 0.0f});
  // The bodies stand closer than in the test above and get ten frames instead of three, so a
  // contact would have had time to do harm.
  Frames(10);
  EXPECT_EQ(Health(a), 100.0f);
  EXPECT_EQ(Health(b), 100.0f);
}

// Both bodies stand one unit from the guard, within its 1.2 sensor, and both are reported. Damage
// depends on the layer: the body on layer 9 dies, the one on layer 10 keeps its 100, and the guard
// is not harmed by its own sensor.
TEST_F(CollisionTest, OnlyACollidersOnTheCharacterLayerEnteringATriggerIsDealtDamage) {
  game::PlayerControl* guard = Spawn(Description("Guard", {.sensorRadius = 1.2f}), {0.0f, 0.0f, 0.0f});
  std::vector<std::string> entered;
  test::KeepForTest(guard->PlayerTriggerEnterEvent.Subscribe([&](engine::Collider& c) {
    engine::Rigidbody* body = c.attachedRigidbody();  // the ground and the visitors' ragdoll limbs enter too
    // The ground has no Rigidbody, hence the null test; asking for a PlayerControl then drops the
    // limbs.
    if (body && body->GetComponent<game::PlayerControl>()) entered.push_back(body->gameObject().name);
  }));
  // Bodies near enough to be in the sensor, too far to touch the guard's own body.
  game::PlayerControl* visitor = Spawn(Description("Visitor", {.bodyLayer = 10}), {0.0f, 0.0f, 1.0f});
  game::PlayerControl* intruder =
      Spawn(Description("Intruder", {.bodyLayer = kCharacterLayer}), {0.0f, 0.0f, -1.0f});
  Frames(3);
  EXPECT_THAT(entered, testing::UnorderedElementsAre("PlayerControl (Visitor)", "PlayerControl (Intruder)"));
  EXPECT_TRUE(log().Contains("COLLIDER Untagged"));
  EXPECT_EQ(Health(visitor), 100.0f);
  EXPECT_LE(Health(intruder), 0.0f);
  EXPECT_EQ(Health(guard), 100.0f);
}

// Both callbacks write to one vector, so the ordered match proves that the contact is announced
// before the pick-up.
TEST_F(CollisionTest, APickUpInATriggerIsReportedAfterTheContactAndAddsItsValue) {
  game::PlayerControl* body = Spawn(Description("Collector", {.sensorRadius = 1.0f}));
  std::vector<std::string> seen;
  test::KeepForTest(body->PlayerTriggerEnterEvent.Subscribe([&](engine::Collider& c) {
    if (c.gameObject().name != "Ground") seen.push_back("enter " + c.gameObject().name);
  }));
  test::KeepForTest(body->collisionControl()->OnObjectPicked.Subscribe(
      [&](const game::PickedData& p) { seen.push_back("picked " + p.objectThatPicked->name); }));
  engine::GameObject* coin = engine::GameObject::Create("Coin");
  coin->AddComponent<Coin>();
  coin->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  coin->transform().SetPosition({0.0f, 0.9f, 0.5f});
  Frames(2);
  EXPECT_THAT(seen, ElementsAre("enter Coin", "picked Coin"));
  // Equal to the coin's value, so the coin was counted once on top of a balance of zero.
  EXPECT_EQ(*body->GetAttribute("money"), 5.0f);
}

// No frame is run: the ignore flag of each pair is read straight from Physics, so both switches
// have to take effect within the call.
TEST_F(CollisionTest, IgnoringABallStopsEveryColliderTouchingItUntilSwitchedBack) {
  game::PlayerControl* body = Spawn(Description("Keeper", {.sensorRadius = 0.8f}));
  auto* ball = engine::GameObject::Create("Ball")->AddComponent<engine::SphereCollider>();
  body->IgnoreCollision(*ball, true);
  for (engine::Collider* c : Collision(body)->CollisionModel()->Colliders())
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*c, *ball));
  body->IgnoreCollision(*ball, false);
  for (engine::Collider* c : Collision(body)->CollisionModel()->Colliders())
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*c, *ball));
}

TEST_F(CollisionTest, TheWorldCentreIsTheMeanOfTheCollidersBoundsCentres) {
  WriteAsset("Templates/TwoSpheres.json",
             R"({"object": {"name": "Model", "components": [{"type": "CollisionModel"}],
      "children": [{"name": "Low", "components": [{"type": "SphereCollider", "center": [0, 1, 0]}]},
                   {"name": "High", "components": [{"type": "SphereCollider", "center": [0, 2, 0]}]}]}})");
  engine::GameObject* templates = engine::GameObject::Instantiate(
      *engine::Prefab::Load("Templates/TwoSpheres.json"), &descriptions->transform());
  auto* object = engine::GameObject::Create("Static");
  auto* control = object->AddComponent<game::CollisionControl>();
  control->SetModel(*templates->GetComponent<game::CollisionModel>());
  Frames(1);
  EXPECT_EQ(control->CollisionModel()->Colliders().size(), 2u);
  // The bounds centres lie at heights 1 and 2, so the mean is (1 + 2) / 2 = 1.5.
  EXPECT_NEAR(control->GetWorldCenter().y, 1.5f, 1e-4f);
  EXPECT_EQ(control->Damage(), 100.0f);
}

TEST_F(CollisionTest, ARagdollImpulsePushesTheMusclesOfItsGroupAtTheEndOfTheFrame) {
  game::PlayerControl* body = Spawn(Description("Runner", {}));
  Frames(2);
  engine::RagdollPuppet* puppet = dynamic_cast<game::RagdollControl*>(body->ragdollControl())->puppet();
  ASSERT_EQ(puppet->muscleCount(), 2);
  const int leg = puppet->MusclesOfGroup(engine::MuscleGroup::Leg).front();
  const int hips = puppet->MusclesOfGroup(engine::MuscleGroup::Hips).front();
  // The impulse names its muscle group as a plain int, hence the cast. Invoking the event logs at
  // once, but the push waits for the end of the frame.
  body->collisionControl()->PlayerRecieveRagdollImpulse.Invoke(
      game::RagdollImpulseData({0.0f, 0.0f, 1.0f}, int(engine::MuscleGroup::Leg), 2.0f));
  EXPECT_TRUE(log().Contains("RecieveRagdollImpulse"));
  EXPECT_FALSE(puppet->IsRecovering(leg)) << "not before the end of the frame";
  Frames(1);
  EXPECT_TRUE(puppet->IsRecovering(leg));
  // The hips belong to another group and stay untouched, which shows that the group selects the
  // muscles.
  EXPECT_FALSE(puppet->IsRecovering(hips));
  const engine::Muscle& m = puppet->GetMuscle(leg);
  // The speed an impulse gives falls with mass, so the bound is 3 divided by the mass: a limb of
  // mass 1.5 has to exceed 2.
  EXPECT_GT(m.rigidbody->velocity().z, 0.5f * 6.0f / m.rigidbody->mass());
}

// Both calls throw instead of returning a default, so code that treats a character as a pushable
// body fails loudly.
TEST_F(CollisionTest, PushingAndKinematicQueriesAreNotSupported) {
  game::PlayerControl* body = Spawn(Description("A", {}));
  EXPECT_THROW(Collision(body)->IsKinematic(), std::logic_error);
  EXPECT_THROW(Collision(body)->AddForce({0, 0, 1}, 1.0f), std::logic_error);
}

}  // namespace
