// The armoury without weapon content: state reports become its events, and a finished equipping
// reloads the current weapon whether or not anybody listens.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/actor_armoury.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using game::WeaponState;

// Counts the shots and reloads it is asked for. It is a component as well as a weapon because the
// armoury is handed a game object and has to find the weapon on it.
class CountingWeapon : public engine::Component, public game::IWeapon {
 public:
  int fired = 0, reloaded = 0;
  game::IPlayerControl* Owner() const override { return nullptr; }
  void SetOwner(game::IPlayerControl*) override {}
  void Fire() override { ++fired; }
  void Reload() override { ++reloaded; }
  void SetFire(bool) override {}
  void AimTo(glm::vec3, bool) override {}
};

class ArmouryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    armoury = engine::GameObject::Create("ActorArmoury")->AddComponent<game::ActorArmoury>();
  }
  game::ActorArmoury* armoury = nullptr;
};

// currentWeapon stays unset throughout, so firing, the animation's shot and the reload after
// equipping each have to cope with having no weapon.
TEST_F(ArmouryTest, WithoutAWeaponFiringDoesNothing) {
  armoury->Fire();
  armoury->AnimationEventShoot();
  armoury->OnNotify({WeaponState::FinishEquipping, 0.5f});
  EXPECT_EQ(armoury->GetWeapon(), nullptr);
}

TEST_F(ArmouryTest, StateReportsRaiseTheirEventsAndFinishingEquippingReloads) {
  auto* weapon = engine::GameObject::Create("Bow")->AddComponent<CountingWeapon>();
  armoury->currentWeapon = &weapon->gameObject();
  // Sent before anything subscribes, which shows that the reload does not depend on a listener.
  armoury->OnNotify({WeaponState::FinishEquipping, 0.5f});
  EXPECT_EQ(weapon->reloaded, 1);

  std::vector<float> loading;
  int dropped = 0;
  test::KeepForTest(armoury->weaponLoading.Subscribe([&](float t) { loading.push_back(t); }));
  test::KeepForTest(armoury->dropWeapon.Subscribe([&] { ++dropped; }));
  // Loading passes its number on to the listener, here 0.25. FinishFiring raises dropWeapon, which
  // carries no value, so its 1.0 must not turn up in the loading list.
  armoury->OnNotify({WeaponState::Loading, 0.25f});
  armoury->OnNotify({WeaponState::FinishFiring, 1.0f});
  EXPECT_THAT(loading, testing::ElementsAre(0.25f));
  EXPECT_EQ(dropped, 1);
  armoury->Fire();
  EXPECT_EQ(weapon->fired, 1);
}

}  // namespace
