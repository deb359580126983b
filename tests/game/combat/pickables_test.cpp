// Pick-ups and the small physical behaviours, on the real physics and pools.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/combat/pickables.h"
#include "game/combat/pickables_components.h"
#include "game/pools/mega_pool.h"
#include "game/pools/pool_manager.h"
#include "game/spawning/spawning_components.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_components.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace {

// Runs pick-ups and small movement behaviours frame by frame at 60 frames a second and checks
// where objects end up, how fast they move and when they vanish. The pick-up tests first build a
// pooled coin with PickUp and then move a body onto it with Toucher, sharing the coin through
// shell. The remaining tests build a single object with one behaviour and turn frame counts into
// seconds to check its timing.
class PickablesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterPhysicsComponents(engine().registry());
    game::RegisterPickableComponents(engine().registry());
    game::RegisterSpawningComponents(engine().registry());
  }
  // A pick-up whose physical body came from a pool, sitting at the origin with a trigger.
  game::PickableResource& PickUp() {
    std::string body = WriteAsset("Templates/Coin.json", R"({"object": {"name": "Coin",
      "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "PickableResource",
                      "value": 5, "attributeName": "money", "pickingEffect": {"asset": "Templates/Sparkle.json"}}]}})");
    // Written before the coin is loaded, because the coin's pickingEffect refers to this path.
    WriteAsset("Templates/Sparkle.json", R"({"object": {"name": "Sparkle"}})");
    engine::GameObject* pool = engine::GameObject::Create("Pool");
    // The manager makes this object a pool, so a returned coin ends up inactive instead of
    // destroyed.
    pool->AddComponent<game::PoolManager>();
    shell =
        game::MegaPool::Instantiate(pool, engine::Prefab::Load(body), glm::vec3(0), glm::quat(1, 0, 0, 0));
    auto* pickup = shell->GetComponent<game::PickableResource>();
    // Tells the pick-up which object to hand back to the pool when it is taken.
    pickup->physicsShell = shell;
    return *pickup;
  }
  // A character's collider (on layer) under its body object, moved onto the pick-up.
  engine::GameObject* Toucher(const char* layer) {
    engine::GameObject* character = engine::GameObject::Create("Character");
    // Starts three units away and settles for two frames, so that the later move onto the coin is
    // a fresh entry into the trigger.
    character->transform().SetPosition({3, 0, 0});
    auto* rb = character->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    // The collider is a child while the Rigidbody sits on the character, so a test can tell that
    // the effect is attached to the body and not to the collider that touched.
    engine::GameObject* collider = engine::GameObject::Create("Collider", &character->transform());
    collider->SetLayer(engine::Layers::NameToLayer(layer));
    collider->AddComponent<engine::SphereCollider>();
    Frames(2);
    character->transform().SetPosition({0, 0, 0});
    Frames(3);
    return character;
  }
  engine::GameObject* shell = nullptr;
};

TEST_F(PickablesTest, ACharacterTouchingAPickUpStartsTheEffectUnderItAndReturnsTheBody) {
  PickUp();
  engine::GameObject* character = Toucher("Character");
  EXPECT_FALSE(shell->activeSelf());  // back in its pool
  ASSERT_NE(character->transform().Find("Sparkle(Clone)"), nullptr);
}

// Same steps as the test above with another layer, so the layer alone accounts for the different
// outcome.
TEST_F(PickablesTest, AnObjectOnAnotherLayerDoesNothingOnThePickUpsSide) {
  PickUp();
  engine::GameObject* other = Toucher("Default");
  EXPECT_TRUE(shell->activeSelf());
  EXPECT_EQ(other->transform().Find("Sparkle(Clone)"), nullptr);
}

TEST_F(PickablesTest, GravityScaleTwoAcceleratesAtTwiceTheWorldsGravity) {
  engine::GameObject* o = engine::GameObject::Create("Falling");
  auto* rb = o->AddComponent<engine::Rigidbody>();
  // Drag would slow the fall and spoil the measured acceleration.
  rb->SetDrag(0.0f);
  o->AddComponent<game::GravityScale>()->gravityScale = 2.0f;
  Frames(1);
  float before = rb->velocity().y;
  Frames(30);  // half a second
  // Speed gained over half a second, divided by that time: about -9.81 / 0.5 = -19.62, twice 9.81.
  EXPECT_NEAR((rb->velocity().y - before) / 0.5f, -19.62f, 0.5f);
  // The component supplies the whole pull itself; the engine's own gravity would come on top of
  // it.
  EXPECT_FALSE(rb->useGravity());
}

TEST_F(PickablesTest, DestroyMeRemovesTenSecondsAfterTheLastEnable) {
  engine::GameObject* o = engine::GameObject::Create("Effect");
  o->AddComponent<game::DestroyMe>();
  Frames(300);  // 5 s
  o->SetActive(false);
  o->SetActive(true);  // the count starts again
  // 590 frames are 9.83 s after the restart but 14.83 s after creation, so a count that had not
  // restarted would have removed the object by now. Twenty more frames make 10.17 s.
  Frames(590);
  EXPECT_TRUE(engine::GameObject::Find("Effect") != nullptr);
  Frames(20);
  EXPECT_EQ(engine::GameObject::Find("Effect"), nullptr);
}

TEST_F(PickablesTest, AnIdleWandererBobsBetweenTwoHeightsAtItsSmallSpeed) {
  engine::GameObject* o = engine::GameObject::Create("Bobber");
  auto* wander = o->AddComponent<game::MoveRandomlyInCollider>();
  Frames(1);
  EXPECT_NEAR(wander->targetPosition.y, 0.2f, 1e-5f);
  float highest = 0, lowest = 0, fastest = 0, last = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    Frames(1);
    float y = o->transform().position().y;
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
    // The step of one frame times 60 gives units per second: 0.1 / 60 per frame reads as 0.1.
    fastest = std::max(fastest, std::abs(y - last) * 60.0f);
    last = y;
  }
  EXPECT_GT(highest, 0.1f);
  EXPECT_LT(lowest, 0.05f);  // it came back down to the next target below
  EXPECT_LE(fastest, 0.1f + 1e-3f);
}

}  // namespace

namespace {

TEST_F(PickablesTest, TheMagnetPullsOnceTheTargetIsNearNeverPassesItAndKeepsPulling) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform().SetPosition({5, 0, 0});
  engine::GameObject* coin = engine::GameObject::Create("Coin");
  auto* magnet = coin->AddComponent<game::PickableGravity>();
  magnet->distanceForGravity = 3.0f;
  magnet->delayBeforeGravity = 0.5f;
  magnet->target = &target->transform();
  // One second exceeds the 0.5 delay, so distance alone holds the magnet back: 5 against a limit
  // of 3.
  Frames(60);
  EXPECT_FALSE(magnet->gravity);  // too far
  target->transform().SetPosition({2, 0, 0});
  Frames(1);
  EXPECT_TRUE(magnet->gravity);
  target->transform().SetPosition({2.5f, 0, 0});  // moving away does not switch it off
  // Carries the previous position, so the loop also catches a coin that slips back, not just one
  // that overshoots.
  float last = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const float x = coin->transform().position().x;
    EXPECT_LE(x, 2.5f + 1e-5f);  // never past the target
    EXPECT_GE(x, last);
    last = x;
  }
  EXPECT_NEAR(last, 2.5f, 1e-4f);
  EXPECT_TRUE(magnet->gravity);
}

}  // namespace
