#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

class Marker : public Component {
 public:
  std::string label;
  float speed = 1.0f;
  GameObject* target = nullptr;
  Marker* peer = nullptr;
  void OnCreate() override { g_trace.push_back(label + ".create"); }
  void OnEnable() override { g_trace.push_back(label + ".enable"); }
  void OnFirstFrame() override { g_trace.push_back(label + ".start"); }
  void OnDestroy() override { g_trace.push_back(label + ".destroy"); }
};

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
    engine().registry().Register<Marker>("Marker", [](FieldReader& f, Marker& m) {
      f.Field("label", m.label);
      f.Field("speed", m.speed);
      f.Field("target", m.target);
      f.Field("peer", m.peer);
    });
    WriteAsset("Scenes/A.scene", R"({"objects": [
      {"id": 1, "name": "Root", "components": [{"type": "Marker", "label": "root", "speed": 2.5, "peer": {"ref": 2}}],
       "children": [{"id": 2, "name": "Child", "position": [1, 2, 3],
                     "components": [{"type": "Marker", "label": "child", "target": {"ref": 1}}]}]},
      {"id": 3, "name": "Hidden", "active": false, "components": [{"type": "Marker", "label": "hidden"}]}
    ]})");
    WriteAsset("Scenes/B.scene", R"({"objects": [{"name": "BRoot"}]})");
    WriteAsset("Templates/Ball.json", R"({"object": {"name": "Ball", "tag": "Ball",
      "components": [{"type": "Marker", "label": "ball"}], "children": [{"name": "Mesh"}]}})");
    engine().scenes().SetBuildList({"Scenes/A.scene", "Scenes/B.scene", "Scenes/Broken.scene"});
  }
};

}  // namespace

TEST_F(SceneTest, LoadReadsFieldsAndReferencesAndStartsEverythingAfterCreation) {
  Scene& s = engine().scenes().LoadSceneNow("A");
  EXPECT_EQ(s.name(), "A");
  EXPECT_EQ(engine().scenes().GetActiveScene(), &s);
  GameObject* root = GameObject::Find("Root");
  GameObject* child = GameObject::Find("Root/Child");
  ASSERT_TRUE(root && child);
  auto* rm = root->GetComponent<Marker>();
  auto* cm = child->GetComponent<Marker>();
  EXPECT_FLOAT_EQ(rm->speed, 2.5f);
  EXPECT_EQ(rm->peer, cm);
  EXPECT_EQ(cm->target, root);
  EXPECT_EQ(child->transform().position(), glm::vec3(1, 2, 3));
  // Inactive objects are found only when asked for.
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 3u);
  Frames(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"root.create", "root.enable", "child.create", "child.enable",
                                               "root.start", "child.start"}));
}

TEST_F(SceneTest, AdditiveLoadWithActivationHeldBackThenAllowed) {
  engine().scenes().LoadSceneNow("B");
  AsyncOperationPtr op = engine().scenes().LoadSceneAsync("A");
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    progress.push_back(op->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("Root"), nullptr);  // not started while held back
  EXPECT_TRUE(g_trace.empty());
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine().scenes().LoadedSceneNames(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "B");  // loading does not change the active scene
  EXPECT_NE(GameObject::Find("Root"), nullptr);
}

TEST_F(SceneTest, UnloadWhileARoutineOfAnotherSceneRuns) {
  engine().scenes().LoadSceneNow("A");
  // A routine on a persistent object drives the unload of scene A and goes on afterwards.
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  // And a routine on an object of scene A, stopped by the unload.
  int inScene = 0;
  auto sceneLoop = [&]() -> Routine {
    for (;;) {
      ++inScene;
      co_await NextFrame{};
    }
  };
  engine().routines().Start(sceneLoop(), *GameObject::Find("Root"));
  std::vector<std::string> steps;
  auto flow = [&]() -> Routine {
    AsyncOperationPtr op = engine().scenes().UnloadSceneAsync("A");
    co_await op;
    steps.push_back("unloaded");
    co_await EndOfFrame{};
    op = engine().scenes().LoadSceneAsync("B");
    co_await op;
    steps.push_back("loaded B");
  };
  engine().routines().Start(flow(), *keeper);
  Frames(6);
  EXPECT_EQ(steps, (std::vector<std::string>{"unloaded", "loaded B"}));
  EXPECT_EQ(engine().scenes().LoadedSceneNames(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(inScene, 2);  // ran at start and in the first frame, then stopped with its scene
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "root.destroy"), 1);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneTest, TemplatesAreCopiedWithCloneNames) {
  engine().scenes().LoadSceneNow("B");
  auto prefab = Prefab::Load("Templates/Ball.json");
  GameObject* a = GameObject::Instantiate(*prefab, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  GameObject* b = GameObject::Instantiate(*a);
  EXPECT_EQ(a->name, "Ball(Clone)");
  EXPECT_EQ(b->name, "Ball(Clone)(Clone)");
  EXPECT_EQ(a->tag, "Ball");
  EXPECT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(a->transform().position(), glm::vec3(0, 1, 0));
  EXPECT_NE(a->GetComponent<Marker>(), b->GetComponent<Marker>());
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "ball.create"), 2);
}

TEST_F(SceneTest, MalformedFilesFailWithFileObjectAndProblem) {
  struct Case {
    std::string text;
    std::string expected;
  };
  std::vector<Case> cases = {
      {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
       "Scenes/Broken.scene: object 'X': unknown component type 'Nope'"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Marker", "speed": "fast"}]}]})",
       "Scenes/Broken.scene: object 'X': component 'Marker': field 'speed': expected a number"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Marker", "peer": {"ref": 9}}]}]})",
       "field 'peer': no object with id 9 in this file"},
      {R"({"objects": [{"name": "X", "layer": "NoSuchLayer"}]})", "object 'X': unknown layer 'NoSuchLayer'"},
      {R"({"objects": [{"name": "X",)", "Scenes/Broken.scene: not valid JSON"},
      {R"({"things": []})", "Scenes/Broken.scene: a scene needs an \"objects\" array"},
  };
  for (const Case& c : cases) {
    WriteAsset("Scenes/Broken.scene", c.text);
    try {
      engine().scenes().LoadSceneNow("Broken");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine().scenes().sceneCount(), 0);
  }
  // Through the asynchronous path the error is logged and the operation still ends.
  AsyncOperationPtr op = engine().scenes().LoadSceneAsync("Broken");
  Frames(3);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(log().Contains("Scenes/Broken.scene"));
  EXPECT_THROW(engine().scenes().LoadSceneAsync("Missing"), std::runtime_error);
  EXPECT_THROW(engine().scenes().UnloadSceneAsync("A"), std::runtime_error);
}
