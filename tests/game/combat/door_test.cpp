// Doors: three parts broken off per hit, everything freed by the last hit, impulses throwing the
// broken parts.
#include <gtest/gtest.h>

#include "game/combat/damage_data.h"
#include "game/combat/door.h"
#include "game/combat/door_part.h"
#include "game/combat/ragdoll_impulse_data.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace {

// Builds a door from a frame and ten kinematic parts, then hits it and follows the parts as they
// move from _doorParts to _removedParts. Health falls with each hit, and the two lists together
// show how far the door has come apart. Impulses are tested after a hit, since they act on parts
// already removed.
class DoorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Layers::SetName(23, "Scenery");
    engine::GameObject* object = engine::GameObject::Create("Door");
    auto* frame = object->AddComponent<engine::BoxCollider>();
    frame->SetSize({2.0f, 2.0f, 0.2f});
    door = object->AddComponent<game::Door>();
    for (int i = 0; i < 10; ++i) {
      engine::GameObject* piece =
          engine::GameObject::Create("Part" + std::to_string(i), &object->transform());
      // Centres run from -0.9 to 0.9 in steps of 0.2; at 0.18 wide, neighbours keep a gap of 0.02
      // and do not push each other apart.
      piece->transform().SetLocalPosition({-0.9f + 0.2f * float(i), 0.0f, 0.0f});
      piece->AddComponent<engine::BoxCollider>()->SetSize({0.18f, 2.0f, 0.18f});
      piece->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      door->_doorParts.push_back(piece->AddComponent<game::DoorPart>());
    }
  }
  void Hit(float damage) {
    door->RecieveDamage(game::HittingDamage(nullptr, damage, game::DamageSource::Weapon));
  }
  game::Door* door = nullptr;
};

// The first hit leaves 100 - 40 = 60 health and 10 - 3 = 7 parts; the second brings health to zero
// and moves the remaining seven.
TEST_F(DoorTest, AHitThatLeavesHealthBreaksThreePartsOffAndTheLastFreesTheRest) {
  auto* frame = door->GetComponent<engine::BoxCollider>();
  Hit(40);
  EXPECT_EQ(door->health, 60.0f);
  EXPECT_EQ(door->_doorParts.size(), 7u);
  ASSERT_EQ(door->_removedParts.size(), 3u);
  for (game::DoorPart* part : door->_removedParts) {
    EXPECT_EQ(part->gameObject().layer(), 23);
    // A broken part still sits inside the frame's box, so without this the two would collide at
    // once.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*part->GetComponent<engine::BoxCollider>(), *frame));
  }
  EXPECT_TRUE(door->IsKinematic());

  Hit(60);
  EXPECT_TRUE(door->_doorParts.empty());
  EXPECT_EQ(door->_removedParts.size(), 10u);
  EXPECT_FALSE(frame->enabled());
  EXPECT_FALSE(door->IsKinematic());
}

TEST_F(DoorTest, ADoorWithFewerThanThreePartsLosesWhatItHas) {
  // Shortens the door's list; the other eight parts stay in the scene but the door no longer knows
  // them.
  door->_doorParts.resize(2);
  Hit(10);
  EXPECT_TRUE(door->_doorParts.empty());
  EXPECT_EQ(door->_removedParts.size(), 2u);
  Hit(10);  // nothing left to break
  // Health still drops with no parts left: 100 - 10 - 10 = 80.
  EXPECT_EQ(door->health, 80.0f);
}

TEST_F(DoorTest, AnImpulseThrowsOnlyTheBrokenParts) {
  Hit(40);
  Frames(1);
  door->ReceiveRagdollImpulse(game::RagdollImpulseData({0.0f, 0.0f, 1.0f}, 0, 2.0f));
  Frames(1);
  for (game::DoorPart* part : door->_removedParts) {
    EXPECT_FALSE(part->IsKinematic());
    EXPECT_GT(part->GetComponent<engine::Rigidbody>()->velocity().z, 1.0f);
  }
  for (game::DoorPart* part : door->_doorParts) EXPECT_TRUE(part->IsKinematic());
  EXPECT_THROW(door->AddForce({0, 0, 1}, 1.0f), std::logic_error);
}

}  // namespace
