/*
 * Tests how services are bound in nested containers and handed to components. The root container
 * holds services for the whole application, a loaded scene gets a container of its own through its
 * context and installer, and each pooled item is built in a sub-container below that. Lookups go
 * upward through these scopes, and Inject runs before OnCreate, so a component can use its
 * services from the start. Root services therefore have to be bound before the scene that needs
 * them is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/di/container.h"
#include "platform/di/factory.h"
#include "platform/di/installer.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Filled by AppService when it is created, which shows that a binding builds its component without
// waiting for a lookup.
std::vector<std::string> g_order;

struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};

class AppService : public Component, public IClock {
 public:
  int Now() const override { return 42; }
  void OnCreate() override { g_order.push_back("app:" + gameObject().name); }
};

class SceneService : public Component {
 public:
  AppService* app = nullptr;
  // TryResolve is used because the pool test loads this scene without an AppService; Resolve would
  // throw there.
  void Inject(di::Container& c) override { app = c.TryResolve<AppService>(); }
};

// A component in a scene that needs services of both scopes before it is created.
class Consumer : public Component {
 public:
  IClock* clock = nullptr;
  SceneService* scene = nullptr;
  bool hadServicesAtCreate = false;
  void Inject(di::Container& c) override {
    clock = c.TryResolve<IClock>();
    scene = c.TryResolve<SceneService>();
  }
  void OnCreate() override { hadServicesAtCreate = clock && scene; }
};

class SceneInstaller : public di::MonoInstaller {
 public:
  // Searches the scene that the installer's own object belongs to, so the installer has to sit on
  // an object of the scene it serves.
  void InstallBindings(di::Container& c) override { c.BindFromScene<SceneService>(*gameObject().scene()); }
};

// A pooled product built in a sub-container of its own.
class Item : public Component {
 public:
  SceneService* scene = nullptr;
  int spawnedWith = -1;
  int spawns = 0, despawns = 0;
  di::IMemoryPool* pool = nullptr;
  void Inject(di::Container& c) override { scene = c.TryResolve<SceneService>(); }
  // The pool calls this with the values given to Create, followed by itself: Create(7) arrives as
  // value 7 and the pool.
  void OnSpawned(int value, di::IMemoryPool& p) {
    spawnedWith = value;
    pool = &p;
    ++spawns;
  }
  void OnDespawned() { ++despawns; }
};

class DiTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_order.clear();
    auto& r = engine().registry();
    r.Register<SceneContextComponent>("SceneContext");
    r.Register<SceneInstaller>("SceneInstaller");
    r.Register<SceneService>("SceneService");
    r.Register<Consumer>("Consumer");
    // The service sits on an inactive object on purpose: it can be bound and injected elsewhere
    // although its own OnCreate has not run.
    WriteAsset("Scenes/Combat.scene", R"({"objects": [
      {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "SceneInstaller"}]},
      {"name": "Consumer", "components": [{"type": "Consumer"}]},
      {"name": "Services", "active": false, "components": [{"type": "SceneService"}]}
    ]})");
    engine().scenes().SetBuildList({"Scenes/Combat.scene"});
  }
  using SceneContextComponent = di::SceneContext;
};

}  // namespace

TEST_F(DiTest, ScopesSeeTheirParentsAndEagerSinglesLiveOnObjectsOfTheirOwn) {
  di::Container& app = engine().rootContainer();
  // The first type is the component to build, the second an interface it can also be looked up by.
  // Both lead to the same object.
  app.BindNewComponentOnNewObject<AppService, IClock>("FirstService");
  app.BindNewComponentOnNewObject<SceneService>("SecondService");
  EXPECT_EQ(g_order, (std::vector<std::string>{"app:FirstService"}));
  ASSERT_NE(app.TryResolve<IClock>(), nullptr);
  EXPECT_EQ(app.Resolve<IClock>()->Now(), 42);
  // Eager singles survive scene changes: they live in the persistent scene.
  EXPECT_TRUE(GameObject::Find("FirstService")->scene()->isPersistent());

  di::Container child(&app);
  child.BindInstance<SceneService>(static_cast<SceneService*>(nullptr));
  // The child has no AppService of its own, so the lookup goes on to the parent and gives the same
  // instance, not a new one.
  EXPECT_EQ(child.TryResolve<AppService>(), app.TryResolve<AppService>());
  // Item is bound in neither container, so the search runs out of parents and Resolve throws.
  EXPECT_THROW(child.Resolve<Item>(), di::ResolveError);
}

TEST_F(DiTest, SceneScopeIsBuiltBeforeTheSceneStartsAndFindsInactiveServices) {
  engine().rootContainer().BindNewComponentOnNewObject<AppService, IClock>("Clock");
  Scene& scene = engine().scenes().LoadSceneNow("Combat");
  auto* consumer = GameObject::Find("Consumer")->GetComponent<Consumer>();
  EXPECT_TRUE(consumer->hadServicesAtCreate);
  ASSERT_NE(scene.container(), nullptr);
  EXPECT_EQ(consumer->scene, scene.container()->TryResolve<SceneService>());
  // The scene service itself is on an inactive object: found, but not created yet.
  EXPECT_FALSE(consumer->scene->created());
}

TEST_F(DiTest, PooledFactoryBuildsItemsInSubContainersAndReusesThem) {
  Scene& scene = engine().scenes().LoadSceneNow("Combat");
  di::Container& combat = *scene.container();
  // Each build makes an object named "ItemObject" under "Items" and runs the lambda on its new
  // container, whose context object is that same object. Its parent is the scene's container,
  // which is where Item finds the SceneService.
  auto build = di::SubContainerBuilder<Item>(combat, "ItemObject", "Items", [](di::Container& sub) {
    sub.BindNewComponentOn<Item>(*sub.contextObject());
  });
  // The 1 is the number of items built in advance. They wait inactive until the first Create takes
  // one.
  di::MemoryPool<Item, int> pool(build, 1);
  EXPECT_EQ(pool.NumInactive(), 1);
  di::PooledFactory<Item, int> factory(pool);

  Item* first = factory.Create(7);
  EXPECT_EQ(first->spawnedWith, 7);
  EXPECT_EQ(first->pool, &pool);
  EXPECT_EQ(first->scene, combat.TryResolve<SceneService>());  // injected from the scope above
  EXPECT_EQ(first->gameObject().name, "ItemObject");
  EXPECT_EQ(first->transform().parent()->gameObject().name, "Items");
  EXPECT_TRUE(first->gameObject().activeInHierarchy());

  // The only prepared item is in use, so the pool builds another instead of failing.
  Item* second = factory.Create(8);
  EXPECT_NE(first, second);
  EXPECT_EQ(pool.NumActive(), 2);
  pool.Despawn(first);
  EXPECT_EQ(first->despawns, 1);
  EXPECT_FALSE(first->gameObject().activeSelf());
  // The first item is the only one waiting, so it comes back with its counters intact: spawns goes
  // from 1 to 2 and the new value replaces 7.
  Item* again = factory.Create(9);
  EXPECT_EQ(again, first);  // reused, not rebuilt
  EXPECT_EQ(again->spawns, 2);
  EXPECT_EQ(again->spawnedWith, 9);
  EXPECT_THROW(pool.Despawn(nullptr), std::logic_error);
}
