/*
 * Checks the chain in which area actors run their directors one by one and a group runs its
 * actors. A director gets a spawn service when its turn comes, and finishing it withdraws the
 * service and passes the turn on; after the last one the actor reports to its plugged nodes, which
 * is how a group learns when to start another. The test directors do nothing but write to a shared
 * list of calls, and the tests finish them by hand. That makes the order of events exact without
 * waiting for time to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/spawning/area_spawn_actor.h"
#include "game/spawning/base_spawn_director.h"
#include "game/spawning/point_locator.h"
#include "game/spawning/spawn_actors_group.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using engine::GameObject;
using game::AreaSpawnActor;
using game::SpawnActorsGroup;

// A director that writes "name invoked" when invoked and finishes when the test says so.
class ManualDirector : public game::BaseSpawnDirector {
 public:
  std::string label;
  std::vector<std::string>* log = nullptr;
  // The base class leaves the real work to this override. It does not finish by itself, so the
  // chain stops here until the test calls Complited.
  void Invoke() override { log->push_back(label + " invoked"); }
  // True only while the director has its turn: the actor sets the node on invoking it, and it is
  // cleared when the director finishes.
  bool hasService() const { return bool(spawCallbackNode); }
};

class SpawnChainTest : public testing_support::EngineTest {
 protected:
  // An inactive object with a point locator, an area spawn actor and one director per label.
  AreaSpawnActor* Actor(const std::string& name, const std::vector<std::string>& labels) {
    auto* o = GameObject::Create(name);
    // Kept inactive until every director has its label and log pointer, because Invoke writes
    // through that pointer without a check.
    o->SetActive(false);
    o->AddComponent<game::PointLocator>();
    auto* actor = o->AddComponent<AreaSpawnActor>();
    for (auto& label : labels) {
      auto* d = o->AddComponent<ManualDirector>();
      d->label = label;
      d->log = &calls;
    }
    o->SetActive(true);
    return actor;
  }
  static ManualDirector& Director(AreaSpawnActor* actor, int index) {
    // Components come back in the order they were added, so the index equals the position of the
    // label. It is not range checked and must be below the number of labels.
    return *actor->gameObject().GetComponents<ManualDirector>()[size_t(index)];
  }
  SpawnActorsGroup* Group(const std::vector<AreaSpawnActor*>& actors) {
    auto* o = GameObject::Create("Group");
    o->SetActive(false);
    auto* group = o->AddComponent<SpawnActorsGroup>();
    for (AreaSpawnActor* a : actors) group->spawnActorsObjects.push_back(&a->gameObject());
    // Subscribed before the group is activated, so the release cannot be missed. The callback
    // writes to the same list as the directors, which fixes the order between them.
    test::KeepForTest(group->AllSpawnActorsReleased.Subscribe([this] { calls.push_back("all released"); }));
    o->SetActive(true);
    return group;
  }

  std::vector<std::string> calls;
};

// Tells the test when an actor reports.
class Observer : public engine::Component, public game::INode<game::ISpawnActorNode*> {
 public:
  std::vector<std::string>* log = nullptr;
  void Compute(game::ISpawnActorNode* actor) override {
    // The node interface is not a component, so a dynamic_cast is needed to reach the object's
    // name.
    log->push_back(dynamic_cast<engine::Component*>(actor)->gameObject().name + " reported");
  }
};

TEST_F(SpawnChainTest, AnAreaActorRunsItsDirectorsOneAfterAnotherInComponentOrder) {
  AreaSpawnActor* actor = Actor("Actor", {"a", "b", "c"});
  auto* observer = GameObject::Create("Observer")->AddComponent<Observer>();
  observer->log = &calls;
  actor->PlugNode(*observer);
  // The actor collects its directors in its first frame, and the count below depends on it.
  Frames(1);
  ASSERT_EQ(actor->SpawnDirectors().size(), 3u);

  actor->Invoke();
  EXPECT_TRUE(Director(actor, 0).hasService());
  EXPECT_FALSE(Director(actor, 1).hasService());
  Director(actor, 0).Complited();
  EXPECT_FALSE(Director(actor, 0).hasService());
  // Finishing director 0 has already moved the index to 1 and invoked the next one within the same
  // call.
  EXPECT_EQ(actor->CurrentSpawnDirector(), 1);
  Director(actor, 1).Complited();
  EXPECT_EQ(calls, (std::vector<std::string>{"a invoked", "b invoked", "c invoked"}));
  Director(actor, 2).Complited();
  EXPECT_EQ(calls.back(), "Actor reported");
  EXPECT_FALSE(Director(actor, 2).hasService());
  // After its turn the director has no service left, and a spawn request throws instead of
  // returning null.
  EXPECT_THROW(Director(actor, 2).Compute(game::SpawnTemplate()), std::logic_error);
}

TEST_F(SpawnChainTest, TheSpawnServicePlacesAPlainCopyAtTheLocatorsPlace) {
  WriteAsset("Templates/Grunt.json", R"({"object": {"name": "Grunt"}})");
  auto grunt = engine::Prefab::Load(engine().AssetPath("Templates/Grunt.json"));
  AreaSpawnActor* actor = Actor("Gate", {"d"});
  actor->transform().SetPosition({3, 0, 9});
  actor->transform().SetEulerAngles({0, 180, 0});
  actor->Invoke();  // before its first frame: it collects its directors now
  // The copy is made at once and takes position and rotation from the point locator, which is the
  // actor's own transform.
  GameObject* made = Director(actor, 0).Compute(grunt);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "Grunt(Clone)");
  EXPECT_EQ(made->transform().position(), glm::vec3(3, 0, 9));
  EXPECT_NEAR(std::abs(made->transform().eulerAngles().y), 180, 1e-2f);
  actor->Enable(false);
  // The director still holds its service here, so the null comes from the disabled actor, in
  // contrast to the exception after a finished turn.
  EXPECT_EQ(Director(actor, 0).Compute(grunt), nullptr);
}

TEST_F(SpawnChainTest, AGroupStartsTwoActorsAndEachLaterOneAsTheOthersFinish) {
  struct Case {
    int actors;
    std::vector<int> finishOrder;
    std::vector<std::string> expected;
  };
  // In the first case the group starts 0 and 1. The report of 1 starts nothing, that of 0 starts
  // 2, and that of 2 releases all. A finish order may name an actor only once the group has
  // started it.
  const std::vector<Case> cases{
      {3, {1, 0, 2}, {"0 invoked", "1 invoked", "2 invoked", "all released"}},
      {4, {0, 1, 2, 3}, {"0 invoked", "1 invoked", "2 invoked", "3 invoked", "all released"}},
      {2, {1, 0}, {"0 invoked", "1 invoked", "all released"}},
      {1, {0}, {"0 invoked", "all released"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actors);
    calls.clear();
    std::vector<AreaSpawnActor*> actors;
    // Actors of earlier cases stay in the scene under the same names, which does no harm because
    // the group holds pointers and never looks them up by name.
    for (int k = 0; k < c.actors; ++k) actors.push_back(Actor("A" + std::to_string(k), {std::to_string(k)}));
    SpawnActorsGroup* group = Group(actors);
    ASSERT_EQ(group->SpawnActors().size(), size_t(c.actors));
    group->Invoke();
    // Takes over what Invoke wrote, so the loop can add the calls of each finish in turn and
    // compare the full sequence at the end.
    std::vector<std::string> seen = calls;
    calls.clear();
    for (int k : c.finishOrder) {
      Director(actors[size_t(k)], 0).Complited();
      seen.insert(seen.end(), calls.begin(), calls.end());
      calls.clear();
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(group->i, c.actors);
  }
}

TEST_F(SpawnChainTest, TheThirdActorStartsOnlyAtTheSecondReport) {
  std::vector<AreaSpawnActor*> actors{Actor("A0", {"0"}), Actor("A1", {"1"}), Actor("A2", {"2"})};
  SpawnActorsGroup* group = Group(actors);
  group->Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"0 invoked", "1 invoked"}));
  Director(actors[1], 0).Complited();
  // The first report leaves the list at its two entries: the group waits for both of its opening
  // actors before it starts the third.
  EXPECT_EQ(calls.size(), 2u);
  Director(actors[0], 0).Complited();
  EXPECT_EQ(calls.back(), "2 invoked");
  Director(actors[2], 0).Complited();
  EXPECT_EQ(calls.back(), "all released");
  // Checking the last entry alone would miss an earlier release, so the whole list is counted.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "all released"), 1);
}

TEST_F(SpawnChainTest, AGroupEntryWithoutAnActorIsNamed) {
  auto* o = GameObject::Create("Wave");
  o->SetActive(false);
  auto* group = o->AddComponent<SpawnActorsGroup>();
  group->spawnActorsObjects.push_back(GameObject::Create("JustAProp"));
  // No frame runs before the log is read, so activating the group must be enough to resolve its
  // entries and report the bad one by name.
  o->SetActive(true);
  EXPECT_TRUE(log().Contains("'JustAProp' carries no area spawn actor"))
      << testing::PrintToString(log().Errors());
}

}  // namespace
