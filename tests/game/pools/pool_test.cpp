/*
 * Checks pooled spawning on live engine objects: copies are made and taken back through MegaPool,
 * and the outcome is read from the PoolManager's hashPooling counts, which are kept per template.
 * The fixture gives each test one pool object carrying a PoolManager and two templates loaded from
 * small asset files. Activation and counts are checked straight after a call, while destruction
 * and a helper's top-up are checked after a frame has run. The later tests turn to the errors, the
 * global pool and the object set, the last compared with std::set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/pools/global_pool.h"
#include "game/pools/mega_pool.h"
#include "game/pools/pool_manager.h"
#include "game/pools/pool_member.h"
#include "game/pools/pooled_object_set.h"
#include "game/pools/pooling_helper.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Prefab;
using game::MegaPool;
using game::PoolManager;

// The length test must come first: with a tail longer than s the unsigned subtraction would wrap
// round and compare would throw out_of_range.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class PoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    coin = Load("Coin");
    gem = Load("Gem");
    poolObject = GameObject::Create("Pool");
    pool = poolObject->AddComponent<PoolManager>();
  }
  std::shared_ptr<const Prefab> Load(const std::string& name) {
    // The name is spliced between two raw strings, so "Coin" gives {"object": {"name": "Coin"}}.
    // It is not escaped, so it must hold no quotes or backslashes.
    WriteAsset("Templates/" + name + ".json", R"({"object": {"name": ")" + name + R"("}})");
    return Prefab::Load(engine().AssetPath("Templates/" + name + ".json"));
  }
  // Spawns coins only, with the identity rotation (w comes first in the quaternion). Gems and
  // other rotations go through MegaPool::Instantiate directly.
  GameObject* Spawn(glm::vec3 at, engine::Transform* parent = nullptr, bool pullFromRoot = false) {
    return MegaPool::Instantiate(poolObject, coin, at, glm::quat(1, 0, 0, 0), parent, pullFromRoot);
  }

  std::shared_ptr<const Prefab> coin, gem;
  GameObject* poolObject = nullptr;
  // The helper test destroys this component and stores a new one here, while poolObject stays the
  // same throughout.
  PoolManager* pool = nullptr;
};

TEST_F(PoolTest, ADespawnedCopyIsReusedAtTheNewPlace) {
  GameObject* first = Spawn({1, 0, 0});
  GameObject* second = Spawn({2, 0, 0});
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name, "Coin(Instantiated)");
  MegaPool::Despawn(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool->hashPooling.InactiveCount(*coin), 1);

  const glm::quat turned = engine::Transform::Euler({0, 90, 0});
  GameObject* again = MegaPool::Instantiate(poolObject, coin, {5, 0, 5}, turned);
  // The same pointer proves reuse. The second coin was never despawned, so the counts end at two
  // active and none inactive.
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), glm::vec3(5, 0, 5));
  EXPECT_NEAR(again->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_TRUE(EndsWith(again->name, "(Instantiated)"));
  EXPECT_EQ(pool->hashPooling.ActiveCount(*coin), 2);
  EXPECT_EQ(pool->hashPooling.InactiveCount(*coin), 0);

  Frames(1);
  EXPECT_EQ(pool->active_pool, 2);  // inspection counters of the first template
  EXPECT_EQ(pool->deactive_pool, 0);
}

TEST_F(PoolTest, APrespawnedCopyIsInactiveAndServesTheNextSpawn) {
  GameObject* pre = MegaPool::PreSpawn(poolObject, coin, {1, 1, 1}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(pre->name, "Coin(PoolPrespawned)");
  EXPECT_FALSE(pre->activeSelf());
  GameObject* spawned = Spawn({3, 0, 4});
  EXPECT_EQ(spawned, pre);
  EXPECT_TRUE(spawned->activeSelf());
  EXPECT_EQ(spawned->transform().position(), glm::vec3(3, 0, 4));
}

TEST_F(PoolTest, PlainCopiesWithoutAPoolAreDestroyedOnDespawn) {
  GameObject* noPool = GameObject::Create("NoPool");
  // The cast gives both list elements one type, without which the loop's braced list would not
  // compile. The two cases are no pool object at all and one that has no PoolManager.
  for (GameObject* poolObj : {static_cast<GameObject*>(nullptr), noPool}) {
    GameObject* copy = MegaPool::Instantiate(poolObj, coin, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name, "Coin(Clone)");
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    game::PoolMember* member = nullptr;
    EXPECT_FALSE(MegaPool::IsPoolMember(*copy, member));
    // The handle is taken while the copy still exists, because the raw pointer must not be used
    // once the copy is destroyed; the handle then tests false.
    auto handle = copy->handle();
    MegaPool::Despawn(copy);
    Frames(1);
    EXPECT_FALSE(handle);
  }
}

TEST_F(PoolTest, PullFromRootMovesAReusedCopyAndDespawnBringsItBack) {
  GameObject* first = GameObject::Create("FirstParent");
  GameObject* other = GameObject::Create("OtherParent");
  // The parent of this first spawn becomes the copy's root, to which each later despawn returns
  // it.
  GameObject* copy = Spawn({}, &first->transform(), true);
  MegaPool::Despawn(copy);
  EXPECT_EQ(copy->transform().parent(), &first->transform());
  EXPECT_EQ(Spawn({}, &other->transform(), false), copy);
  EXPECT_EQ(copy->transform().parent(), &first->transform());  // a reused copy stays under its root
  MegaPool::Despawn(copy);
  EXPECT_EQ(Spawn({2, 0, 0}, &other->transform(), true), copy);
  EXPECT_EQ(copy->transform().parent(), &other->transform());
  EXPECT_EQ(copy->transform().position(), glm::vec3(2, 0, 0));
  MegaPool::Despawn(copy);
  EXPECT_EQ(copy->transform().parent(), &first->transform());
}

TEST_F(PoolTest, PoolingHelperTopsUpToTheWantedNumber) {
  struct Case {
    int wanted;
    int made;
  };
  for (Case c : {Case{5, 3}, Case{2, 0}}) {
    SCOPED_TRACE(c.wanted);
    GameObject* holder = GameObject::Create("Holder", &poolObject->transform());
    // The holder stays inactive until the helper's list is filled and the two coins exist, so the
    // top-up sees all of them.
    holder->SetActive(false);
    auto* helper = holder->AddComponent<game::PoolingHelper>();
    helper->poolObjects.push_back({"coins", coin, 0, 0, c.wanted});
    GameObject* active = Spawn({});
    // This coin must be despawned after the active one is spawned; the other way round, the second
    // spawn would reuse it and the pool would hold one copy, not two.
    MegaPool::Despawn(MegaPool::Instantiate(poolObject, coin, {}, glm::quat(1, 0, 0, 0)));
    ASSERT_EQ(pool->hashPooling.ActiveCount(*coin) + pool->hashPooling.InactiveCount(*coin), 2);

    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(helper->poolManager, pool);
    EXPECT_EQ(helper->poolManagerObject, poolObject);
    // The one coin already inactive plus the new ones: wanting 5 with 2 present makes 3, so 4 are
    // inactive; wanting 2 makes none, so 1 is.
    EXPECT_EQ(pool->hashPooling.InactiveCount(*coin), 1 + c.made);
    engine::Transform* container = holder->transform().Find("Coin");
    ASSERT_EQ(bool(container), c.made > 0);
    if (container) {
      EXPECT_EQ(container->childCount(), c.made);
      EXPECT_EQ(container->GetChild(0)->position(), glm::vec3(1, 1, 1));
      EXPECT_FALSE(container->GetChild(0)->gameObject().activeSelf());
    }
    // Reset the pool for the next case: a new pool manager.
    GameObject::Destroy(active);
    GameObject::Destroy(holder);
    GameObject::Destroy(pool);
    // The frame lets the destruction finish before a new manager is added, which starts with empty
    // counts for the next case.
    Frames(1);
    pool = poolObject->AddComponent<PoolManager>();
  }
}

TEST_F(PoolTest, DespawnPoolsReturnsOneTemplatePerFrame) {
  GameObject* c1 = Spawn({});
  GameObject* c2 = Spawn({});
  GameObject* g = MegaPool::Instantiate(poolObject, gem, {}, glm::quat(1, 0, 0, 0));
  // The routine runs up to its first wait at once, so both coins are already inactive before a
  // frame passes, and the gem follows in the next one.
  pool->StartRoutine(pool->DespawnPools());
  EXPECT_FALSE(c1->activeSelf());
  EXPECT_FALSE(c2->activeSelf());
  EXPECT_TRUE(g->activeSelf());
  EXPECT_EQ(pool->hashPooling.InactiveCount(*coin), 2);
  Frames(1);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(pool->hashPooling.ActiveCount(*gem), 0);
  GameObject* r1 = Spawn({});
  GameObject* r2 = Spawn({});
  EXPECT_TRUE((r1 == c1 && r2 == c2) || (r1 == c2 && r2 == c1));  // both coins are reused
}

TEST_F(PoolTest, ACopyDestroyedElsewhereDropsOutOfThePool) {
  GameObject* copy = Spawn({});
  MegaPool::Despawn(copy);
  // Destroyed directly while lying inactive in the pool, so the pool must notice by itself and not
  // hand out a dead copy.
  GameObject::Destroy(copy);
  Frames(1);
  EXPECT_EQ(pool->hashPooling.InactiveCount(*coin), 0);
  GameObject* fresh = Spawn({});
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(pool->hashPooling.ActiveCount(*coin), 1);
}

TEST_F(PoolTest, Errors) {
  // Caught by hand because the message is compared too. FAIL returns from the test and does not
  // throw, so the handler cannot hide it.
  try {
    MegaPool::Despawn(nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Trying to delete object that do not exist");
  }
  GameObject* bare = GameObject::Create("Bare");
  // Unlike Instantiate, which falls back to a plain copy, PreSpawn refuses an object without a
  // PoolManager.
  EXPECT_THROW(MegaPool::PreSpawn(bare, coin, {}, glm::quat(1, 0, 0, 0)), std::invalid_argument);
  EXPECT_THROW(pool->Despawn(*bare), std::logic_error);
}

TEST_F(PoolTest, GlobalPoolIsCreatedOnceWhenTheScenesHaveNone) {
  game::GlobalPool* a = game::GlobalPool::Instance();
  game::GlobalPool* b = game::GlobalPool::Instance();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->gameObject().name, "GlobalPool");
  int named = 0;
  for (GameObject* root : GameObject::AllRootObjects()) named += root->name == "GlobalPool";
  EXPECT_EQ(named, 1);
  EXPECT_FALSE(MegaPool::PoolExist(&a->gameObject()));  // no PoolManager: plain copies

  GameObject::Destroy(&a->gameObject());
  Frames(1);
  GameObject* placed = GameObject::Create("ScenePool");
  auto* scenePool = placed->AddComponent<game::GlobalPool>();
  EXPECT_EQ(game::GlobalPool::Instance(), scenePool);  // a gone instance is replaced by the scene's
}

TEST_F(PoolTest, ObjectSetAgreesWithAReferenceSetThroughRandomAddsAndRemoves) {
  std::vector<GameObject*> objects;
  for (int k = 0; k < 200; ++k) objects.push_back(GameObject::Create("O" + std::to_string(k)));
  game::PooledObjectSet set;
  std::set<GameObject*> reference;
  engine::Random::InitState(3);
  for (int step = 0; step < 5000; ++step) {
    GameObject* o = objects[size_t(engine::Random::Range(0, int(objects.size())))];
    // An object is a member when its latest step was an add, so the set settles near 0.55 * 200 =
    // 110 members, and repeated adds and removals of absent objects are both frequent.
    if (engine::Random::value() < 0.55f) {
      EXPECT_EQ(set.Add(*o), reference.insert(o).second);
    } else {
      EXPECT_EQ(set.Remove(*o), reference.erase(o) == 1);
    }
    // The full comparison walks all 200 objects, so it runs at every 500th step, ten times in all.
    if (step % 500 == 0) {
      ASSERT_EQ(set.size(), int(reference.size()));
      for (GameObject* each : objects) ASSERT_EQ(set.Contains(*each), reference.count(each) == 1);
    }
  }
  std::set<GameObject*> enumerated;
  set.ForEach([&](GameObject& o) { enumerated.insert(&o); });
  EXPECT_EQ(enumerated, reference);

  // Members destroyed elsewhere are not counted and are skipped by First.
  for (GameObject* o : reference) GameObject::Destroy(o);
  Frames(1);
  EXPECT_EQ(set.size(), 0);
  EXPECT_EQ(set.First(), nullptr);
  GameObject* fresh = GameObject::Create("Fresh");
  EXPECT_FALSE(set.Contains(*fresh));  // a reused slot is a new key
  EXPECT_TRUE(set.Add(*fresh));
  EXPECT_EQ(set.First(), fresh);
}

}  // namespace
