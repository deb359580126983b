// The register of characters: registration, selection, and what dying does to the lists.
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/players_manager.h"
#include "game/character_fixture.h"
#include "platform/core/game_object.h"
#include "support/kept_subscriptions.h"

namespace {

using testing::ElementsAre;

// The manager's events are written into one list, so a test can check their order across kinds as
// well as their number.
class PlayersManagerTest : public character_test::CharacterTest {
 protected:
  // The listeners are in place before a test registers anyone, so the first registration and the
  // selection it causes are recorded too.
  void SetUp() override {
    CharacterTest::SetUp();
    players = engine::GameObject::Create("PlayersManager")->AddComponent<game::PlayersManager>();
    test::KeepForTest(players->MainPlayerRegisteredEvent.Subscribe(
        [this](game::IPlayerControl* c) { Note("registered", c); }));
    test::KeepForTest(players->MainPlayerSelectionChanged.Subscribe(
        [this](game::IPlayerControl* c) { Note("selected", c); }));
    test::KeepForTest(
        players->MainPlayerDiedEvent.Subscribe([this](game::IPlayerControl* c) { Note("main died", c); }));
    test::KeepForTest(
        players->EnemyDiedEvent.Subscribe([this](game::IPlayerControl* c) { Note("enemy died", c); }));
    test::KeepForTest(
        players->AllEnemiesDiedEvent.Subscribe([this] { events.push_back("all enemies died"); }));
  }
  game::PlayerControl* Body(const std::string& name) { return Spawn(Description(name, {})); }
  // The name is that of the spawned object, so a body made as "A" is noted as "PlayerControl (A)".
  void Note(const std::string& what, game::IPlayerControl* c) {
    events.push_back(what + " " + c->transform().gameObject().name);
  }
  game::PlayersManager* players = nullptr;
  std::vector<std::string> events;
};

TEST_F(PlayersManagerTest, TheFirstFootballerRegisteredIsSelected) {
  game::PlayerControl* a = Body("A");
  game::PlayerControl* b = Body("B");
  // With nobody selected, registering A also selects it, and "registered" is raised before
  // "selected". B finds a selection in place and is only registered.
  players->RegisterPlayer(a);
  players->RegisterPlayer(b);
  EXPECT_THAT(players->mainPlayer, ElementsAre(a, b));
  EXPECT_EQ(players->selectedPlayer, a);
  EXPECT_THAT(events, ElementsAre("registered PlayerControl (A)", "selected PlayerControl (A)",
                                  "registered PlayerControl (B)"));
}

TEST_F(PlayersManagerTest, SelectionMovesOnlyBetweenFootballersAndOnlyWhenItChanges) {
  game::PlayerControl* a = Body("A");
  game::PlayerControl* b = Body("B");
  game::PlayerControl* defender = Body("Defender");
  players->RegisterPlayer(a);
  players->RegisterPlayer(b);
  players->RegisterEnemy(defender);
  // Registering A has already raised its selection, so the list is emptied before the changes
  // under test.
  events.clear();
  // The defender is registered as an enemy and is not in mainPlayer, so the call is ignored. The
  // next call names the character already selected and raises nothing either.
  players->ChangeSelection(defender);
  players->ChangeSelection(a);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(players->selectedPlayer, a);
  players->ChangeSelection(b);
  EXPECT_THAT(events, ElementsAre("selected PlayerControl (B)"));
  EXPECT_EQ(players->selectedPlayer, b);
}

TEST_F(PlayersManagerTest, AFirstSelectionByChangeSelectionRaisesNothing) {
  game::PlayerControl* a = Body("A");
  // Put into the list directly, because RegisterPlayer would select the character itself. The list
  // then has a member while nothing is selected, and ChangeSelection sets the selection silently.
  players->mainPlayer.push_back(a);
  players->ChangeSelection(a);
  EXPECT_EQ(players->selectedPlayer, a);
  EXPECT_TRUE(events.empty());
}

TEST_F(PlayersManagerTest, RegisteringAnObjectWithoutBodyFailsAndChangesNothing) {
  engine::GameObject* rock = engine::GameObject::Create("Rock");
  for (bool enemy : {false, true}) {
    try {
      // These overloads take an object and look for the body on it. FAIL on the next line leaves
      // the test at once if no exception comes.
      enemy ? players->RegisterEnemy(*rock) : players->RegisterPlayer(*rock);
      FAIL();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Rock passing object doesn't have PlayerControl component");
    }
  }
  EXPECT_TRUE(players->mainPlayer.empty());
  EXPECT_TRUE(players->enemies.empty());
  // The same overload accepts the object of a real body, so the refusal above is about the
  // component and not about passing an object.
  players->RegisterPlayer(Body("A")->gameObject());
  EXPECT_EQ(players->mainPlayer.size(), 1u);
}

TEST_F(PlayersManagerTest, ADyingFootballerLeavesTheSideButMayStaySelected) {
  game::PlayerControl* a = Body("A");
  players->RegisterPlayer(a);
  // The event is raised by hand, so no damage or animation is involved in what the manager does.
  a->PlayerStartDyingEvent.Invoke(a);
  EXPECT_TRUE(players->mainPlayer.empty());
  // The selection can point to a character that is no longer in mainPlayer, so code using
  // selectedPlayer must not assume that it is.
  EXPECT_EQ(players->selectedPlayer, a);
  EXPECT_EQ(events.back(), "main died PlayerControl (A)");
}

TEST_F(PlayersManagerTest, OpponentsDyingOneAfterTheOtherCountDownWithoutAllDied) {
  std::vector<game::PlayerControl*> defenders = {Body("D1"), Body("D2"), Body("D3")};
  for (auto* d : defenders) players->RegisterEnemy(d);
  EXPECT_EQ(players->GetEnemiesCount(), 3);
  for (auto* d : defenders) d->PlayerStartDyingEvent.Invoke(d);
  // The third death empties the list and is still reported as a plain enemy death.
  EXPECT_EQ(players->GetEnemiesCount(), 0);
  EXPECT_THAT(events, ElementsAre("enemy died PlayerControl (D1)", "enemy died PlayerControl (D2)",
                                  "enemy died PlayerControl (D3)"));
  // A death with the list already empty (a second report) is the one that says all died.
  defenders[0]->PlayerStartDyingEvent.Invoke(defenders[0]);
  // D1 left the list long ago, yet its event still reaches the manager: leaving the list does not
  // end the subscription.
  EXPECT_EQ(events.back(), "all enemies died");
}

TEST_F(PlayersManagerTest, InstanceFindsTheSceneRegisterAgainAfterTheOldOneIsGone) {
  EXPECT_EQ(game::PlayersManager::Instance(), players);
  engine::GameObject::Destroy(&players->gameObject());
  // Lets the destruction go through before a new register is made. Instance must then drop the
  // pointer it returned earlier and look again.
  Frames(1);
  auto* next = engine::GameObject::Create("Next")->AddComponent<game::PlayersManager>();
  EXPECT_EQ(game::PlayersManager::Instance(), next);
}

}  // namespace
