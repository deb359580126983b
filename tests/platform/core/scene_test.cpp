/*
 * Tests loading, unloading and copying of objects described in JSON scene and template files. The
 * fixture registers a Marker component, writes small asset files and sets the build list; each
 * test then loads scenes by name, at once or through an operation that Frames drives forward.
 * Marker writes its lifecycle calls to a shared trace, which shows when objects come alive, while
 * its fields show what was read from the file. The failing inputs are checked by the text of the
 * SceneError or of the log, so the wording of those messages is part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Shared by the Marker objects of a test. It outlives the fixture, so SetUp clears it; otherwise
// entries of an earlier test would show up in the next one's comparison.
std::vector<std::string> g_trace;

// Has one field of each kind the reader is tested with: text, float, integer, a reference to an
// object and a reference to a component. The defaults matter too, since a field left out of the
// file keeps them, such as a speed of 1.
class Marker : public Component {
 public:
  std::string label;
  float speed = 1.0f;
  int count = 0;
  GameObject* target = nullptr;
  Marker* peer = nullptr;
  // The label must already be read when this runs, or the entry would be just ".create".
  void OnCreate() override { g_trace.push_back(label + ".create"); }
  void OnEnable() override { g_trace.push_back(label + ".enable"); }
  void OnFirstFrame() override { g_trace.push_back(label + ".start"); }
  void OnDestroy() override { g_trace.push_back(label + ".destroy"); }
};

// A scene whose one root holds `depth` levels of children.
std::string Nested(int depth) {
  // Nested(1) gives {"objects": [{"children": [{}]}]}, a root with one child, so Nested(n) is a
  // chain of n + 1 objects. The text is built in loops, so a huge depth costs no recursion here.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

class SceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
    // One function names the fields for the reader. A name in the file that is not read here is
    // reported as unknown, so a new Marker field needs its line here before a scene can set it.
    engine().registry().Register<Marker>("Marker", [](FieldReader& f, Marker& m) {
      f.Field("label", m.label);
      f.Field("speed", m.speed);
      f.Field("count", m.count);
      f.Field("target", m.target);
      f.Field("peer", m.peer);
    });
    // Root refers to id 2, which comes later in the file, and Child refers back to id 1, so
    // references can only be settled once the objects exist. The peer field names an object's id
    // but receives that object's Marker.
    WriteAsset("Scenes/A.scene", R"({"objects": [
      {"id": 1, "name": "Root", "components": [{"type": "Marker", "label": "root", "speed": 2.5, "peer": {"ref": 2}}],
       "children": [{"id": 2, "name": "Child", "position": [1, 2, 3],
                     "components": [{"type": "Marker", "label": "child", "target": {"ref": 1}}]}]},
      {"id": 3, "name": "Hidden", "active": false, "components": [{"type": "Marker", "label": "hidden"}]}
    ]})");
    WriteAsset("Scenes/B.scene", R"({"objects": [{"name": "BRoot"}]})");
    WriteAsset("Templates/Ball.json", R"({"object": {"name": "Ball", "tag": "Ball",
      "components": [{"type": "Marker", "label": "ball"}], "children": [{"name": "Mesh"}]}})");
    // Scenes are asked for by the bare file name, "A" for "Scenes/A.scene". Broken.scene is listed
    // but not written here; each test that loads it puts its own content there first.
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
  // Each object is created and enabled in file order, parent before child, and the first-frame
  // calls come only after that. Hidden is inactive, so its label does not appear.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"root.create", "root.enable", "child.create", "child.enable",
                                               "root.start", "child.start"}));
}

TEST_F(SceneTest, AdditiveLoadWithActivationHeldBackThenAllowed) {
  engine().scenes().LoadSceneNow("B");
  AsyncOperationPtr op = engine().scenes().LoadSceneAsync("A");
  // This must be set before the first frame runs, as the load would otherwise be free to activate
  // the scene.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    progress.push_back(op->progress());
  }
  // The load reaches 0.9 in the second frame and waits there for permission; only the activation
  // takes it to 1.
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
  // Keeper has to leave the ordinary scenes, because a routine ends with its owner and this one
  // must outlast the unload of A.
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
  // Runs at once up to the first co_await, so the unload is already requested when Start returns.
  // The same op variable then carries the load of B, which begins only after A is gone and the
  // frame has ended.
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
  // Unloading destroys the component once, not once for the object and again for the scene.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "root.destroy"), 1);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneTest, TemplatesAreCopiedWithCloneNames) {
  engine().scenes().LoadSceneNow("B");
  auto prefab = Prefab::Load("Templates/Ball.json");
  GameObject* a = GameObject::Instantiate(*prefab, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  // Copies a live object instead of a template. The suffix goes onto the name the source has now,
  // so a copy of "Ball(Clone)" ends up with two.
  GameObject* b = GameObject::Instantiate(*a);
  EXPECT_EQ(a->name, "Ball(Clone)");
  EXPECT_EQ(b->name, "Ball(Clone)(Clone)");
  EXPECT_EQ(a->tag, "Ball");
  EXPECT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(a->transform().position(), glm::vec3(0, 1, 0));
  EXPECT_NE(a->GetComponent<Marker>(), b->GetComponent<Marker>());
  // One creation for each copy: the loaded template itself does not bring its Marker to life.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "ball.create"), 2);
}

TEST_F(SceneTest, TemplateInstancesOverrideObjectsInsideTheirTemplate) {
  WriteAsset("Templates/Figure.json", R"({"object": {"name": "Figure", "children": [
      {"name": "Look", "components": [{"type": "Marker", "label": "look", "count": 3}],
       "children": [{"name": "Hand", "components": [{"type": "Marker", "label": "hand"}]}, {"name": "Bare"}]}]}})");
  // Override paths start below the template's root, so "Look/Hand" means Hand under Look under
  // Figure. BigFigure is itself a template, which makes the scene below go through two levels
  // before it reaches these objects.
  WriteAsset("Templates/BigFigure.json", R"({"object": {"template": "Templates/Figure.json", "name": "Big",
      "overrides": [{"path": "Look", "scale": [2, 2, 2], "components": [{"type": "Marker", "speed": 4}]},
                    {"path": "Look/Hand", "active": false, "position": [0, 1, 0]}]}})");
  WriteAsset("Scenes/Broken.scene", R"({"objects": [{"template": "Templates/BigFigure.json"},
                                                      {"template": "Templates/Figure.json"}]})");
  engine().scenes().LoadSceneNow("Broken");
  GameObject* big = GameObject::Find("Big");
  ASSERT_NE(big, nullptr);
  // Goes down by child index rather than by name, which also reaches Hand when it is inactive.
  auto check = [](GameObject* root, float scale, float speed, bool handActive) {
    GameObject* look = &root->transform().GetChild(0)->gameObject();
    GameObject* hand = &look->transform().GetChild(0)->gameObject();
    EXPECT_EQ(look->transform().localScale(), glm::vec3(scale));
    auto* marker = look->GetComponent<Marker>();
    EXPECT_EQ(marker->speed, speed);
    EXPECT_EQ(marker->label, "look");  // fields the override leaves out keep the template's values
    EXPECT_EQ(marker->count, 3);
    EXPECT_EQ(hand->activeSelf(), handActive);
  };
  // Look gets scale 2 and speed 4 from the overrides, and Hand is switched off. The plain Figure
  // in the same scene keeps scale 1, the default speed of 1 and an active Hand.
  check(big, 2.0f, 4.0f, false);
  check(GameObject::Find("Figure"), 1.0f, 1.0f, true);      // the template itself is unchanged
  check(GameObject::Instantiate(*big), 2.0f, 4.0f, false);  // and a copy of the instance keeps them

  // Each entry is the JSON value put after "overrides" and a part of the message it must cause.
  // The Bare case shows that an override changes a component that is there and does not add one.
  const std::pair<const char*, const char*> broken[] = {
      {R"([{"path": "Look/Foot"}])",
       "override: the template 'Templates/Figure.json' has no object at 'Look/Foot'"},
      {R"([{"path": "Look/Bare", "components": [{"type": "Marker", "speed": 2}]}])",
       "override 'Look/Bare': the object has no 'Marker'"},
      {R"([{"scale": [1, 1, 1]}])", "an override needs a \"path\""},
      {R"({"path": "Look"})", "overrides must be an array"},
  };
  for (const auto& [overrides, expected] : broken) {
    WriteAsset(
        "Scenes/Broken.scene",
        std::string(R"({"objects": [{"name": "X", "template": "Templates/Figure.json", "overrides": )") +
            overrides + "}]}");
    try {
      engine().scenes().LoadSceneNow("Broken");
      // ADD_FAILURE records the failure and lets the loop go on to the remaining cases, where FAIL
      // would leave the test.
      ADD_FAILURE() << "no error for " << overrides;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      // The message must also name the scene being loaded, even though the trouble concerns an
      // object that comes from a template.
      EXPECT_NE(std::string(e.what()).find("Scenes/Broken.scene"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SceneTest, MalformedFilesFailWithFileObjectAndProblem) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The numbers sit just past a limit or would change silently in a cast. -2147483649 is one below
  // the smallest 32-bit integer; 4294967297 and 4294967296 cut to 32 bits would become the
  // harmless-looking 1 and 0; 1e39 is above the largest float, about 3.4e38; and 1e400 is too
  // large even for a double, so the parser refuses the file. The expected text may be any part of
  // the message, so some entries leave out the file name.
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
      // Integers out of range or not whole, and numbers JSON cannot hold.
      {R"({"objects": [{"name": "X", "components": [{"type": "Marker", "count": 1e10}]}]})",
       "Scenes/Broken.scene: object 'X': component 'Marker': field 'count': 10000000000.0 is not a whole "
       "number in the range of an integer"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Marker", "count": -2147483649}]}]})",
       "field 'count': -2147483649 is not a whole number"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Marker", "count": 2.5}]}]})",
       "field 'count': 2.5 is not a whole number"},
      {R"({"objects": [{"name": "X", "components": [{"type": "Marker", "speed": 1e39}]}]})",
       "field 'speed': 1e+39 is out of the range of a number"},
      {R"({"objects": [{"name": "X", "id": 4294967297}]})", "object 'X': id must be an integer"},
      {R"({"objects": [{"name": "X", "layer": 4294967296}]})",
       "object 'X': layer 4294967296 is out of range"},
      {R"({"objects": [{"name": "X", "position": [0, 1e400, 0]}]})", "Scenes/Broken.scene: not valid JSON"},
      // Template paths stay inside the assets folder.
      {R"({"objects": [{"name": "X", "template": "/etc/hostname"}]})",
       "object 'X': the asset path '/etc/hostname' is absolute"},
      {R"({"objects": [{"name": "X", "template": "Templates/../../outside.json"}]})",
       "object 'X': the asset path 'Templates/../../outside.json' leaves the assets folder"},
      // Templates that include themselves, directly or through others.
      {R"({"objects": [{"name": "X", "template": "Templates/Self.json"}]})",
       "template cycle: Scenes/Broken.scene -> Templates/Self.json -> Templates/Self.json"},
      {R"({"objects": [{"name": "X", "template": "Templates/LoopA.json"}]})",
       "template cycle: Scenes/Broken.scene -> Templates/LoopA.json -> Templates/LoopB.json -> "
       "Templates/LoopC.json -> Templates/LoopA.json"},
      // Nesting far deeper than any real scene is refused before the stack runs out.
      {Nested(100000), "Scenes/Broken.scene: object '?': objects nested more than 1000 deep"},
      // A deep value where a number belongs is described by its type, not written out.
      {R"({"objects": [{"name": "X", "id": )" + std::string(70000, '[') + std::string(70000, ']') + "}]}",
       "object 'X': id must be an integer, got an array of 1 element(s)"},
  };
  // Self includes itself through a child. The longer loop mixes both ways of including: LoopA and
  // LoopC name a template for their root object, LoopB for a child, so the cycle check has to
  // follow both.
  WriteAsset("Templates/Self.json",
             R"({"object": {"name": "S", "children": [{"template": "Templates/Self.json"}]}})");
  WriteAsset("Templates/LoopA.json", R"({"object": {"template": "Templates/LoopB.json"}})");
  WriteAsset("Templates/LoopB.json",
             R"({"object": {"name": "B", "children": [{"template": "Templates/LoopC.json"}]}})");
  WriteAsset("Templates/LoopC.json", R"({"object": {"template": "Templates/LoopA.json"}})");
  for (const Case& c : cases) {
    WriteAsset("Scenes/Broken.scene", c.text);
    try {
      engine().scenes().LoadSceneNow("Broken");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // A failed load leaves no half-built scene behind, so the next case starts from the same
    // state.
    EXPECT_EQ(engine().scenes().sceneCount(), 0);
  }
  // Through the asynchronous path the error is logged and the operation still ends.
  AsyncOperationPtr op = engine().scenes().LoadSceneAsync("Broken");
  // Broken.scene still holds the last case of the table. A caller waiting on the operation would
  // hang if a failed load never became done.
  Frames(3);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(log().Contains("Scenes/Broken.scene"));
  // A scene that cannot be found, and an unload of one that is not loaded, are refused in the call
  // itself, so no operation is handed out. A counts as not loaded because this test never loads
  // it.
  EXPECT_THROW(engine().scenes().LoadSceneAsync("Missing"), std::runtime_error);
  EXPECT_THROW(engine().scenes().UnloadSceneAsync("A"), std::runtime_error);
}

TEST_F(SceneTest, NestingWithinTheLimitsLoadsAndWholeValuedNumbersReadAsIntegers) {
  // 900 levels stay below the limit of 1000, so this guards against a limit that is set too low or
  // a stack that gives out earlier.
  WriteAsset("Scenes/Broken.scene", Nested(900));
  EXPECT_NO_THROW(engine().scenes().LoadSceneNow("Broken"));
  // 120.0 is written as a fraction but has a whole value, so it is accepted, unlike the 2.5 that
  // is refused for the same field.
  WriteAsset("Scenes/B.scene",
             R"({"objects": [{"name": "N", "components": [{"type": "Marker", "count": 120.0}]}]})");
  engine().scenes().LoadSceneNow("B");
  EXPECT_EQ(GameObject::Find("N")->GetComponent<Marker>()->count, 120);
}

TEST_F(SceneTest, UnknownFieldNamesAreReportedAsWarningsAndTheLoadGoesOn) {
  // Two names are misspelled, one on the object and one on the component. "enabled" is not among
  // the fields Marker registers, yet it must pass without a warning, as must "label".
  WriteAsset("Scenes/B.scene", R"({"objects": [{"name": "N", "positon": [1, 2, 3], "components": [
      {"type": "Marker", "label": "n", "sped": 3, "enabled": true}]}]})");
  engine().scenes().LoadSceneNow("B");
  EXPECT_TRUE(log().Contains(
      "Warning: Scenes/B.scene: object 'N': component 'Marker': unknown field 'sped' (ignored)"));
  EXPECT_TRUE(log().Contains("Warning: Scenes/B.scene: object 'N': unknown field 'positon' (ignored)"));
  EXPECT_FALSE(log().Contains("'label'"));
  EXPECT_FALSE(log().Contains("'enabled'"));
  // Warnings do not count as errors in the log.
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(SceneTest, AFolderGivenAsASceneIsReportedAsASceneError) {
  // Gives the folder the very path of the scene file, so a check that the path merely exists would
  // pass.
  std::filesystem::create_directories(assets() / "Scenes/Broken.scene");
  try {
    engine().scenes().LoadSceneNow("Broken");
    FAIL() << "expected an error";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), "Scenes/Broken.scene: not a file");
  }
}

TEST_F(SceneTest, ALevelOutsideTheAssetsFindsTemplatesBesideIt) {
  const std::filesystem::path outside = testing_support::MakeTempFolder("soccer-level");
  // The stream is a temporary, so the file is closed and its text written out at the end of this
  // statement, before the load reads it.
  std::ofstream(outside / "Mine.json") << R"({"object": {"name": "Mine"}})";
  std::ofstream(outside / "Level.scene") << R"({"objects": [{"template": "Mine.json"},
                                                            {"template": "Templates/Ball.json"}]})";
  // The level is given by its full path and is not in the build list. Mine.json lies beside the
  // level, while Templates/Ball.json does not exist there and comes from the assets folder.
  engine().scenes().LoadSceneNow((outside / "Level.scene").string());
  EXPECT_TRUE(GameObject::Find("Mine"));
  EXPECT_TRUE(GameObject::Find("Ball"));
  std::filesystem::remove_all(outside);
}
