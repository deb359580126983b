// The real character templates in a scene: the sandbox lineup creates a footballer, a defender and
// a goalkeeper twice through the combat scope's two factories. What they are built of, how they
// are registered, that their actors run, and how a character dies.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/actor.h"
#include "game/actors/collision_model.h"
#include "game/actors/i_collision_control.h"
#include "game/actors/player_control.h"
#include "game/actors/players_manager.h"
#include "game/combat/attributes_control.h"
#include "game/combat/damage_data.h"
#include "game/combat/ragdoll_control.h"
#include "game/game_fixture.h"
#include "game/sandbox/character_lineup.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"
#include "support/kept_subscriptions.h"

namespace {

using testing::ElementsAre;

// Starts the game in the sandbox scene for each test and hands out the characters that its lineup
// has created.
class CharacterSceneTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot({}, "Scenes/Sandbox/Characters.scene");
    // The lineup does its work as the scene starts, so a few frames have to pass before its list
    // is read.
    Frames(3);
    lineup = engine::GameObject::FindObjectOfType<game::CharacterLineup>();
    ASSERT_NE(lineup, nullptr);
    // A fatal failure in SetUp keeps the test body from running, so the bodies can index the list
    // up to 5 without checking.
    ASSERT_EQ(lineup->created.size(), 6u);
  }
  // The lineup repeats footballer, defender, goalkeeper, so i % 3 gives the kind: 4 is the second
  // defender and 5 the second goalkeeper.
  game::PlayerControl* Created(int i) { return lineup->created[size_t(i)]; }
  game::CharacterLineup* lineup = nullptr;
};

TEST_F(CharacterSceneTest, BothFactoriesBuildCharactersFromTheRealTemplates) {
  const char* names[] = {"PlayerControl (Footballer)", "PlayerControl (Defender)",
                         "PlayerControl (Goalkeeper)"};
  const float speeds[] = {3.0f, 3.2f, 4.0f};
  // The first three and the last three come from different factories but are held to the same
  // expectations, so the two routes must build equal characters.
  for (int i = 0; i < 6; ++i) {
    game::PlayerControl* c = Created(i);
    SCOPED_TRACE(names[i % 3]);
    EXPECT_EQ(c->gameObject().name, names[i % 3]);
    ASSERT_NE(c->animator(), nullptr);
    EXPECT_NE(c->aimIK(), nullptr);
    EXPECT_NE(c->rigidBody(), nullptr);
    for (const char* anchor : {"SoccerBallLocator", "AimingLocator", "HUDLocator"})
      EXPECT_NE(c->GetServiceLocator(anchor), nullptr) << anchor;
    EXPECT_EQ(c->GetAttribute("speed"), speeds[i % 3]);
    // The character exposes its ragdoll control through an interface, so the cast is needed to
    // reach the puppet.
    EXPECT_NE(dynamic_cast<game::RagdollControl*>(c->ragdollControl())->puppet(), nullptr);
    EXPECT_FALSE(c->collisionControl()->CollisionModel()->Colliders().empty());
    // Standing on the ground, upright.
    EXPECT_NEAR(c->transform().position().y, 0.0f, 0.05f);
  }
  // The footballer wears the saved skin (0 on a first start); the goalkeeper has the keeper's
  // controller.
  EXPECT_EQ(Created(0)->model()->name, "Skin0(Clone)");
  // This trigger belongs to the goalkeeper's controller alone, which makes it a simple way to tell
  // the two controllers apart.
  EXPECT_TRUE(Created(2)->animator()->HasParameter("DivingSaveLeft"));
  EXPECT_FALSE(Created(1)->animator()->HasParameter("DivingSaveLeft"));
}

TEST_F(CharacterSceneTest, FootballersAreMainPlayersTheFirstSelectedAndTheOthersOpponents) {
  auto* players = game::PlayersManager::Instance();
  ASSERT_NE(players, nullptr);
  // The lists keep the order of creation, and both defenders and goalkeepers count as enemies.
  EXPECT_THAT(players->mainPlayer, ElementsAre(Created(0), Created(3)));
  // The second footballer joins later without taking the selection from the first.
  EXPECT_EQ(players->selectedPlayer, Created(0));
  EXPECT_THAT(players->enemies, ElementsAre(Created(1), Created(2), Created(4), Created(5)));
  EXPECT_EQ(players->GetEnemiesCount(), 4);
}

TEST_F(CharacterSceneTest, EveryCharacterHasAnActorTickingItsStateTree) {
  for (int i = 0; i < 6; ++i) {
    // The cast goes through ActorMind, the type that players' and opponents' actors have in
    // common, so one loop serves all six.
    auto* mind = dynamic_cast<game::ActorMind*>(Created(i)->actor());
    ASSERT_NE(mind, nullptr) << i;
    EXPECT_EQ(mind->playerControl(), Created(i));
    EXPECT_TRUE(mind->gameObject().activeInHierarchy());
    ASSERT_NE(mind->intentionalStateMachine(), nullptr);
  }
  EXPECT_NE(dynamic_cast<game::NNPCActor*>(Created(2)->actor()), nullptr);
  // The type comes from the factory call that made the opponent, and it must survive the trip
  // through the real template.
  EXPECT_EQ(dynamic_cast<game::NNPCActor*>(Created(2)->actor())->npcType(), game::NPCType::Goalkeeper);
  EXPECT_EQ(dynamic_cast<game::NNPCActor*>(Created(1)->actor())->npcType(), game::NPCType::Regular);
}

TEST_F(CharacterSceneTest, ACharacterWithNoHealthLeftGoesLimpAndDiesAtItsDieEvent) {
  game::PlayerControl* defender = Created(1);
  std::vector<std::string> events;
  test::KeepForTest(defender->PlayerStartDyingEvent.Subscribe(
      [&](game::IPlayerControl*) { events.push_back("start dying"); }));
  test::KeepForTest(
      defender->PlayerDiedEvent.Subscribe([&](game::IPlayerControl*) { events.push_back("died"); }));
  auto* attributes = dynamic_cast<game::AttributesControl*>(defender->attributesControl());
  // One blow of 100 is enough to use up the defender's health. No frame runs before the next group
  // of checks, so whatever they see happened inside this call.
  attributes->RecieveDamage(game::HittingDamage(nullptr, 100, game::DamageSource::Weapon));

  engine::RagdollPuppet* puppet = dynamic_cast<game::RagdollControl*>(defender->ragdollControl())->puppet();
  EXPECT_EQ(puppet->state(), engine::RagdollPuppet::State::Dead);
  EXPECT_TRUE(defender->rigidBody()->isKinematic());
  // The colliders are switched off at once, while the body is still falling, so a dying character
  // no longer blocks others through them.
  EXPECT_FALSE(defender->collisionControl()->CollisionModel()->Colliders().front()->enabled());
  // Only the start has been reported so far. The second event waits for the "Die" event in the
  // animation and therefore needs frames to run.
  EXPECT_THAT(events, ElementsAre("start dying"));

  // Measured before any frame passes, as the height from which the fall is judged.
  const float hipsBefore = defender->model()->transform().Find("Hips")->position().y;
  RunUntil([&] { return events.size() == 2; }, 240);
  EXPECT_THAT(events, ElementsAre("start dying", "died"));
  // Death deactivates the character without destroying it, so the model's bones can still be read
  // below.
  EXPECT_FALSE(defender->gameObject().activeSelf());
  EXPECT_LT(defender->model()->transform().Find("Hips")->position().y, hipsBefore - 0.3f)
      << "the body has fallen";
  // The others live on.
  EXPECT_TRUE(Created(0)->gameObject().activeSelf());
}

}  // namespace
