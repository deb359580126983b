/*
 * Checks when the engine calls component hooks, and what becomes of handles and subscriptions when
 * objects are switched off or destroyed. Test components append a line to one shared list from
 * inside their hooks; a test changes objects, advances the engine with Frames, and compares the
 * list with the exact order expected. Creation and enabling happen at once on an active object,
 * while first-frame and per-frame hooks need a frame, and destruction takes effect at the end of
 * one. The list is therefore cleared between steps to isolate what each step causes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using engine::Component;
using engine::GameObject;
using engine::Handle;

namespace {

// Global, so it outlives a single test; SetUp empties it so that entries do not leak into the next
// one.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  // Add relies on this default to recognise entries logged before the real id is set.
  std::string id = "r";
  void OnCreate() override { g_calls.push_back(id + ".create"); }
  void OnEnable() override { g_calls.push_back(id + ".enable"); }
  void OnFirstFrame() override { g_calls.push_back(id + ".start"); }
  void OnUpdate() override { g_calls.push_back(id + ".update"); }
  void OnPhysicsStep() override { g_calls.push_back(id + ".physics"); }
  void OnLateUpdate() override { g_calls.push_back(id + ".late"); }
  void OnDisable() override { g_calls.push_back(id + ".disable"); }
  void OnDestroy() override { g_calls.push_back(id + ".destroy"); }
};

class Thrower : public Component {
 public:
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  // On an active object AddComponent runs OnCreate and OnEnable before it returns, so they log
  // under the default id. For id "a", "r.create" becomes "a" plus ".create". On an inactive object
  // nothing has been logged yet, and the later hooks already see the new id.
  Recorder* Add(GameObject* o, const std::string& id) {
    auto* r = o->AddComponent<Recorder>();
    // The id is set after creation hooks ran; rename the recorded entries to keep tests readable.
    for (auto& c : g_calls)
      if (c.rfind("r.", 0) == 0) c = id + c.substr(1);
    r->id = id;
    return r;
  }
};

}  // namespace

TEST_F(LifecycleTest, HookOrderForAnObjectCreatedAtRunTime) {
  GameObject* o = GameObject::Create("o");
  Add(o, "a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable"}));
  g_calls.clear();
  Frames(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.physics", "a.update", "a.late"}));
  g_calls.clear();
  GameObject::Destroy(o);
  EXPECT_TRUE(g_calls.empty());  // destruction waits for the end of the frame
  // A frame of 0.001 s is too short for a physics step, so no physics entry is expected. The
  // object still gets its update and late update, because Destroy only marks it until the frame
  // ends.
  Frames(1, 0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy"}));
}

// The engine stops calling a per-frame hook that a component's class leaves empty; every class that
// overrides one, itself or through a base, keeps receiving it, also after being disabled and enabled.
class LateOnly : public Component {
 public:
  void OnLateUpdate() override { g_calls.push_back("late-only.late"); }
};
class UpdateOnly : public Component {
 public:
  void OnUpdate() override { g_calls.push_back("update-only.update"); }
};
// Inherits OnUpdate without overriding it, so its updates are logged under the base class's text.
class InheritsUpdate : public UpdateOnly {
 public:
  void OnPhysicsStep() override { g_calls.push_back("inherits.physics"); }
};

TEST_F(LifecycleTest, PerFrameHooksReachEveryClassThatOverridesThem) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<LateOnly>();
  o->AddComponent<UpdateOnly>();
  o->AddComponent<InheritsUpdate>();
  o->AddComponent<Component>();  // overrides nothing
  // The update entry appears twice, once from UpdateOnly and once from InheritsUpdate. The order
  // is by phase across all components: physics, then updates, then late updates, although LateOnly
  // was added first.
  const std::vector<std::string> frame{"inherits.physics", "update-only.update", "update-only.update",
                                       "late-only.late"};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first frames" : "after disabling and enabling");
    for (int i = 0; i < 3; ++i) {
      g_calls.clear();
      Frames(1, 0.02f);
      EXPECT_EQ(g_calls, frame) << "frame " << i;
    }
    // Switching off and on between rounds makes the components enable again; the second round
    // shows that none of them lost its per-frame hooks.
    o->SetActive(false);
    o->SetActive(true);
  }
}

TEST_F(LifecycleTest, DeactivatingASubtreeDisablesAndReactivatingEnables) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  Add(child, "c");
  Frames(1, 0.001f);
  g_calls.clear();
  parent->SetActive(false);
  // The child's own flag stays set while its parent is off, which is why reactivating the parent
  // alone is enough to enable it again.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Frames(1, 0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable"}));
  g_calls.clear();
  parent->SetActive(true);
  Frames(1, 0.001f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.enable", "c.update", "c.late"}));  // started only once
}

TEST_F(LifecycleTest, ComponentOfAnInactiveObjectIsCreatedWhenFirstActivated) {
  GameObject* o = GameObject::Create("o");
  // Must come before Add: on an active object the creation hooks would run inside AddComponent.
  o->SetActive(false);
  Add(o, "a");
  Frames(2, 0.001f);
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  // No frame is run in between, so SetActive itself must have called both hooks.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable"}));
}

TEST_F(LifecycleTest, WeakHandlesReadEmptyAfterDestruction) {
  GameObject* o = GameObject::Create("o");
  Recorder* r = Add(o, "a");
  Handle<GameObject> ho(o);
  Handle<Recorder> hr(r);
  // A handle to the base type must go empty together with the one to the derived type.
  Handle<Component> hc(r);
  GameObject::Destroy(o);
  EXPECT_TRUE(ho);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hr.get(), nullptr);  // the quiet check
  try {
    hr->SetEnabled(false);
    ADD_FAILURE() << "-> on a dead handle must throw";
  } catch (const engine::DeadHandleError& e) {
    // The message must contain the handle's type, so that a log shows which kind of object was
    // gone.
    EXPECT_NE(std::string(e.what()).find("Recorder>"), std::string::npos) << e.what();
  }
  EXPECT_THROW((void)*ho, engine::DeadHandleError);
  // A handle that never pointed at anything throws like a dead one.
  EXPECT_THROW((void)Handle<GameObject>()->name, engine::DeadHandleError);
  // A new object reusing the slot does not revive old handles.
  GameObject* again = GameObject::Create("again");
  EXPECT_FALSE(ho);
  EXPECT_EQ(Handle<GameObject>(again).get(), again);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Thrower>();
  // Added after the thrower, so it shows that the exception cuts off neither the remaining updates
  // nor the late update phase.
  Add(o, "after");
  g_calls.clear();
  Frames(1, 0.001f);
  EXPECT_TRUE(log().Contains("boom"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"after.start", "after.update", "after.late"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateOfAnotherComponent) {
  GameObject* victim = GameObject::Create("victim");
  Add(victim, "v");
  struct Killer : Component {
    Handle<GameObject> target;  // a raw pointer would dangle in the frame after the destroy
    void OnUpdate() override { GameObject::Destroy(target.get()); }
  };
  GameObject* k = GameObject::Create("killer");
  k->AddComponent<Killer>()->target = victim;
  Frames(1, 0.001f);
  // In this second frame the handle is empty and the killer passes null to Destroy; the count
  // below confirms that the victim was destroyed once.
  Frames(1, 0.001f);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "v.destroy"), 1);
}

// What WhileEnabled keeps ends on every way out of the enabled state: disabling the component,
// deactivating its object, destroying it. Each re-enable subscribes afresh, so a handler never doubles.
TEST_F(LifecycleTest, SubscriptionsKeptWhileEnabledEndOnDisable) {
  engine::Event<> ping;
  struct Listener : Component {
    engine::Event<>* source = nullptr;
    int heard = 0;
    void OnEnable() override {
      // Subscribing in OnEnable pairs with WhileEnabled, which drops the subscription when the
      // component is disabled.
      if (source) WhileEnabled(source->Subscribe([this] { ++heard; }));
    }
  };
  GameObject* o = GameObject::Create("listener");
  // Inactive first, so that OnEnable waits until source is set. On an active object it would run
  // inside AddComponent, find source null and subscribe to nothing.
  o->SetActive(false);
  auto* listener = o->AddComponent<Listener>();
  listener->source = &ping;
  o->SetActive(true);
  ping.Invoke();
  EXPECT_EQ(listener->heard, 1);

  listener->SetEnabled(false);
  ping.Invoke();
  listener->SetEnabled(true);
  ping.Invoke();
  // Three pings so far, but the one sent while disabled was not heard, so the count is 2.
  EXPECT_EQ(listener->heard, 2);

  o->SetActive(false);
  ping.Invoke();
  o->SetActive(true);
  ping.Invoke();
  EXPECT_EQ(listener->heard, 3);
  // Three enables have happened, yet one listener remains: each earlier subscription ended before
  // the next began.
  EXPECT_EQ(ping.ListenerCount(), 1);

  GameObject::Destroy(o);
  // Destroy takes effect at the end of a frame, so the listener is still subscribed until this
  // runs.
  Frames(1, 0.001f);
  EXPECT_FALSE(ping.HasListeners());
}
