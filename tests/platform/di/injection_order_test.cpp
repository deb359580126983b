// When components get their services: a character-shaped scope whose controls need each other, states
// built under inactive parents, pooled items, and a required service that is missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/di/container.h"
#include "platform/di/factory.h"
#include "platform/di/installer.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

class ControlA;
class ControlB;
class ControlC;
class ControlD;
class ControlE;

// Every control resolves all five, so any control injected before the scope is whole fails.
class Control : public Component {
 public:
  explicit Control(std::string label) : label(std::move(label)) {}
  std::string label;
  std::vector<Component*> peers;
  bool peersAtCreate = false;

  void Inject(di::Container& c) override;
  void OnCreate() override {
    g_trace.push_back("create " + label);
    peersAtCreate = peers.size() == 5;
    for (Component* p : peers) peersAtCreate = peersAtCreate && p;
  }
};
class ControlA : public Control {
 public:
  ControlA() : Control("A") {}
};
class ControlB : public Control {
 public:
  ControlB() : Control("B") {}
};
class ControlC : public Control {
 public:
  ControlC() : Control("C") {}
};
class ControlD : public Control {
 public:
  ControlD() : Control("D") {}
};
class ControlE : public Control {
 public:
  ControlE() : Control("E") {}
};

void Control::Inject(di::Container& c) {
  g_trace.push_back("inject " + label);
  peers = {c.Resolve<ControlA>(), c.Resolve<ControlB>(), c.Resolve<ControlC>(), c.Resolve<ControlD>(),
           c.Resolve<ControlE>()};
}

// A state: lives under an inactive parent and needs the controls before it is first activated.
class State : public Component {
 public:
  ControlA* a = nullptr;
  ControlE* e = nullptr;
  void Inject(di::Container& c) override {
    g_trace.push_back("inject state");
    a = c.Resolve<ControlA>();
    e = c.Resolve<ControlE>();
  }
  void OnCreate() override { g_trace.push_back("create state"); }
};

class Character : public Component {
 public:
  ControlA* control = nullptr;
  std::function<State*()> newState;  // what an actor's state factory does: a state on a new object
  void Inject(di::Container& c) override { control = c.Resolve<ControlA>(); }
  void OnSpawned(di::IMemoryPool&) { g_trace.push_back("spawned"); }
  void OnDespawned() {}
};

// The character installer's shape: controls on the root and under "Controls", in binding order, and a
// state under an inactive "States" object.
void InstallCharacter(di::Container& c) {
  GameObject& root = *c.contextObject();
  GameObject* controls = GameObject::Create("Controls", &root.transform());
  c.BindNewComponentOn<Character>(root);
  c.BindNewComponentOn<ControlA>(root);
  c.BindNewComponentOnNewObject<ControlB>("B", &controls->transform());
  c.BindNewComponentOn<ControlC>(root);
  c.BindNewComponentOnNewObject<ControlD>("D", &controls->transform());
  c.BindNewComponentOnNewObject<ControlE>("E", &controls->transform());
  GameObject* states = GameObject::Create("States", &root.transform());
  states->SetActive(false);
  GameObject::Create("Idle", &states->transform())->AddComponent<State>();
  c.Resolve<Character>()->newState = [states] {
    return GameObject::Create("Run", &states->transform())->AddComponent<State>();
  };
}

class InjectionOrderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
  }
  static std::vector<std::string> Prefix(const std::string& word) {
    std::vector<std::string> out;
    for (auto& t : g_trace)
      if (t.rfind(word, 0) == 0) out.push_back(t);
    return out;
  }
};

}  // namespace

TEST_F(InjectionOrderTest, ScopeInstallsWholeThenInjectsInBindingOrderBeforeAnythingIsCreated) {
  di::MemoryPool<Character> pool(di::SubContainerBuilder<Character>(engine().rootContainer(), "Character",
                                                                    "Characters", InstallCharacter),
                                 1);
  // Built in advance: every control and the state under the inactive parent have their services, and
  // nothing is created, enabled or started until the item spawns.
  EXPECT_EQ(Prefix("inject"), (std::vector<std::string>{"inject A", "inject B", "inject C", "inject D",
                                                        "inject E", "inject state"}));
  EXPECT_TRUE(Prefix("create").empty());
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();

  Character* character = pool.Spawn();
  ASSERT_NE(character->control, nullptr);
  EXPECT_EQ(g_trace.back(), "spawned");
  for (Control* c : character->gameObject().GetComponentsInChildren<Control>(true))
    EXPECT_TRUE(c->peersAtCreate) << c->label;
  size_t lastInject = 0, firstCreate = g_trace.size();
  for (size_t i = 0; i < g_trace.size(); ++i) {
    if (g_trace[i].rfind("inject", 0) == 0) lastInject = i;
    if (g_trace[i].rfind("create", 0) == 0) firstCreate = std::min(firstCreate, i);
  }
  EXPECT_LT(lastInject, firstCreate);
  EXPECT_EQ(Prefix("create").size(), 5u);  // the state's parent is still inactive

  // A state made later under the inactive parent gets its services at once, and is created on activation.
  State* run = character->newState();
  EXPECT_EQ(run->a, character->control);
  EXPECT_NE(run->e, nullptr);
  EXPECT_FALSE(run->created());
  run->transform().parent()->gameObject().SetActive(true);
  EXPECT_TRUE(run->created());
}

TEST_F(InjectionOrderTest, MissingRequiredServiceStopsTheObjectWithAnError) {
  // Attached to an active object, and built in a scope: in both cases nothing of the object runs.
  GameObject* loose = GameObject::Create("Loose");
  State* state = loose->AddComponent<State>();
  EXPECT_FALSE(state->created());
  EXPECT_FALSE(loose->activeSelf());

  GameObject* scoped = GameObject::Create("Scoped");
  di::GameObjectContext::Create(engine().rootContainer(), *scoped, [](di::Container& c) {
    c.BindNewComponentOn<ControlA>(*c.contextObject());  // B to E are never bound
  });
  EXPECT_FALSE(scoped->activeSelf());
  EXPECT_FALSE(scoped->GetComponent<ControlA>()->created());
  EXPECT_TRUE(Prefix("create").empty());

  auto errors = log().Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Object 'Loose': (anonymous namespace)::State cannot get its services"),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("Object 'Scoped': (anonymous namespace)::ControlA"), std::string::npos)
      << errors[1];
  EXPECT_NE(errors[1].find("ControlB"), std::string::npos) << errors[1];  // the missing service is named
}
