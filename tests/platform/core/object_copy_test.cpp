// Copies of live objects: what changed since the file was read survives, and references into the
// original's tree land in the copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Labels in the order OnCreate ran, which shows which components started and whether their file
// values were already in place by then.
std::vector<std::string> g_created;

// Its members reach a copy in different ways: label only through the reader, peer and points only
// through Copies, and the rest through both, where the live value wins.
class Tracker : public Component {
 public:
  std::string label;  // from the file only
  float speed = 1.0f;
  GameObject* target = nullptr;
  GameObject* outside = nullptr;
  Tracker* peer = nullptr;
  std::vector<Transform*> points;
  void OnCreate() override { g_created.push_back(label); }
};

// Registered without a Copies list, so its number in a copy comes from what the file said.
class Badge : public Component {
 public:
  int number = 0;
};

// Deliberately never registered, to make copying fail.
class Unlisted : public Component {};

class ObjectCopyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_created.clear();
    engine()
        .registry()
        .Register<Tracker>("Tracker",
                           [](FieldReader& f, Tracker& t) {
                             f.Field("label", t.label);
                             f.Field("speed", t.speed);
                             f.Field("target", t.target);
                             f.Field("outside", t.outside);
                           })
        .Copies(&Tracker::speed, &Tracker::target, &Tracker::outside, &Tracker::peer, &Tracker::points);
    engine().registry().Register<Badge>("Badge",
                                        [](FieldReader& f, Badge& b) { f.Field("number", b.number); });
    WriteAsset("Templates/Kit.json", R"({"object": {"name": "KitModel",
      "components": [{"type": "Tracker", "label": "kit"}], "children": [{"name": "Shirt"}]}})");
    // Reference 2 is a child of Team and reference 9 a separate root, giving one reference inside
    // the copied tree and one outside. Kit combines a template with a Badge that only the scene
    // adds.
    WriteAsset("Scenes/Copy.scene", R"({"objects": [
      {"id": 1, "name": "Team",
       "components": [{"type": "Tracker", "label": "team", "speed": 2, "target": {"ref": 2}, "outside": {"ref": 9}}],
       "children": [
         {"id": 2, "name": "Lead", "position": [1, 0, 0], "components": [{"type": "Tracker", "label": "lead"}]},
         {"id": 3, "name": "Spare", "components": [{"type": "Tracker", "label": "spare"}]},
         {"id": 4, "template": "Templates/Kit.json", "name": "Kit", "components": [{"type": "Badge", "number": 7}]}
       ]},
      {"id": 9, "name": "Elsewhere"}
    ]})");
    engine().scenes().SetBuildList({"Scenes/Copy.scene"});
    engine().scenes().LoadSceneNow("Copy");
    Frames(1);
    team = GameObject::Find("Team");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use team without
    // checking it.
    ASSERT_NE(team, nullptr);
  }

  // Looks at direct children only and returns the first match, or null when there is none.
  static GameObject* Child(GameObject& parent, const std::string& name) {
    for (int i = 0; i < parent.transform().childCount(); ++i)
      if (parent.transform().GetChild(i)->gameObject().name == name)
        return &parent.transform().GetChild(i)->gameObject();
    return nullptr;
  }
  static std::vector<std::string> ChildNames(GameObject& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.transform().childCount(); ++i)
      names.push_back(parent.transform().GetChild(i)->gameObject().name);
    return names;
  }

  GameObject* team = nullptr;
};

TEST_F(ObjectCopyTest, KeepsLiveChangesAddedAndRemovedChildrenAndRemapsReferences) {
  Tracker& original = *team->GetComponent<Tracker>();
  GameObject* lead = Child(*team, "Lead");
  GameObject* elsewhere = GameObject::Find("Elsewhere");
  // Changes made while the game runs.
  original.speed = 9.0f;
  lead->transform().SetLocalPosition(glm::vec3(5, 0, 0));
  lead->tag = "Captain";
  // Spare is removed only when the frame below ends; without that frame it would still be among
  // the children when the copy is made.
  GameObject::Destroy(Child(*team, "Spare"));
  GameObject* extra = GameObject::Create("Extra", &team->transform());
  Tracker* extraTracker = extra->AddComponent<Tracker>();
  extraTracker->speed = 3.0f;
  // Comes after AddComponent, so the original's OnCreate has already run with an empty label. The
  // copy is inactive from the start, so its tracker does not add to g_created.
  extra->SetActive(false);
  original.peer = extraTracker;
  // One point inside the tree and one outside, so that redirecting is checked per list element.
  original.points = {&lead->transform(), &elsewhere->transform()};
  Frames(1);
  // Taken after the frame and just before the copy, so that only entries caused by Instantiate are
  // compared at the end.
  const size_t createdBefore = g_created.size();

  GameObject* copy = GameObject::Instantiate(*team);

  EXPECT_EQ(copy->name, "Team(Clone)");
  EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Lead", "Kit", "Extra"}));
  Tracker& copied = *copy->GetComponent<Tracker>();
  EXPECT_EQ(copied.label, "team");  // from the file
  // The file says 2, so 9 can only have come from the running object.
  EXPECT_EQ(copied.speed, 9.0f);    // the live value
  GameObject* copiedLead = Child(*copy, "Lead");
  GameObject* copiedExtra = Child(*copy, "Extra");
  EXPECT_EQ(copied.target, copiedLead);
  // Extra was made in code and has no record in the scene file, so this reference can be resolved
  // only through the copied tree itself.
  EXPECT_EQ(copied.peer, copiedExtra->GetComponent<Tracker>());
  EXPECT_EQ(copied.outside, elsewhere);  // outside the copied tree: the same object
  EXPECT_EQ(copied.points, (std::vector<Transform*>{&copiedLead->transform(), &elsewhere->transform()}));
  EXPECT_EQ(copiedLead->transform().localPosition(), glm::vec3(5, 0, 0));
  EXPECT_EQ(copiedLead->tag, "Captain");
  EXPECT_FALSE(copiedExtra->activeSelf());
  EXPECT_EQ(copiedExtra->GetComponent<Tracker>()->speed, 3.0f);
  EXPECT_NE(Child(*copy, "Kit")->GetComponent<Badge>(), nullptr);
  // The dropped child never started; the copied components started once the copy was whole.
  std::vector<std::string> created(g_created.begin() + long(createdBefore), g_created.end());
  // Sorted because the order of creation is not what is being checked. Of the four trackers in the
  // copy, the one on the inactive Extra is missing from the list.
  std::sort(created.begin(), created.end());
  EXPECT_EQ(created, (std::vector<std::string>{"kit", "lead", "team"}));
}

TEST_F(ObjectCopyTest, TemplateInstanceKeepsItsOverrides) {
  GameObject* kit = Child(*team, "Kit");
  // The copy needs both sources: the Tracker and the Shirt child come from the template, the Badge
  // and its number from the scene.
  GameObject* copy = GameObject::Instantiate(*kit, &team->transform());
  ASSERT_NE(copy->GetComponent<Badge>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Badge>()->number, 7);
  EXPECT_EQ(copy->GetComponent<Tracker>()->label, "kit");
  EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"Shirt"}));
}

TEST_F(ObjectCopyTest, ObjectsBuiltInCodeAreCopiedAndUnregisteredTypesNamed) {
  // Nothing here was read from a file, so the copy has to be built from the live components alone.
  GameObject* built = GameObject::Create("Built");
  built->AddComponent<Badge>();
  built->AddComponent<Tracker>()->speed = 4.0f;
  GameObject* copy = GameObject::Instantiate(*built);
  ASSERT_EQ(copy->componentCount(), 2);
  EXPECT_NE(dynamic_cast<Badge*>(copy->GetComponentAt(0)), nullptr);  // in the original's order
  EXPECT_EQ(copy->GetComponent<Tracker>()->speed, 4.0f);

  built->AddComponent<Unlisted>();
  // Counted after the successful copy above, which is itself a root, so that only the failing copy
  // could change the number.
  const int roots = built->scene()->rootCount();
  try {
    GameObject::Instantiate(*built);
    FAIL() << "expected a SceneError";
  } catch (const SceneError& e) {
    // The message must name both the object and the component's class, so the missing registration
    // can be found from the text alone.
    EXPECT_NE(std::string(e.what()).find("Cannot copy object 'Built': its component"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Unlisted is not a registered component type"), std::string::npos);
  }
  EXPECT_EQ(built->scene()->rootCount(), roots);  // nothing half-built is left behind
}

}  // namespace
