// Tests of the game's scene files as the player meets them: the main menu's play button, pressed
// through the interface, and what every level scene holds for the match rules (goal trigger,
// penalty field, bounds, a pitch that carries the ball, the goal's confetti).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/decorations.h"
#include "game/flow/composition_root.h"
#include "game/flow/flow_control.h"
#include "game/flow/level_island.h"
#include "game/game_fixture.h"
#include "game/ui/play_button.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

using testing_support::GameTest;

class SceneFilesTest : public GameTest {
 protected:
  void TearDown() override {
    engine::Screen::Set(1280, 720);
    GameTest::TearDown();
  }
};

// The menu in both orientations: the play button is on screen, on top where it is pressed, and one
// press through the pointer starts one game; a second press does nothing.
class PlayButtonTest : public SceneFilesTest, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(PlayButtonTest, OnePressStartsOneGameAndReportsOneLevelStart) {
  engine::Screen::Set(GetParam().x, GetParam().y);
  Boot();
  engine::ui::PointerState pointer;
  engine::ui::UiSystem::Get().SetPointerSource([&] { return pointer; });
  Frames(1);
  auto* play = engine::GameObject::FindObjectOfType<game::PlayButton>();
  ASSERT_NE(play, nullptr);
  auto* button = play->GetComponent<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  const engine::ui::Rect rect = play->GetComponent<engine::ui::RectTransform>()->screenRect();
  EXPECT_GE(rect.min.x, 0.0f);
  EXPECT_GE(rect.min.y, 0.0f);
  EXPECT_LE(rect.max.x, float(GetParam().x));
  EXPECT_LE(rect.max.y, float(GetParam().y));
  EXPECT_EQ(engine::ui::UiSystem::Get().Raycast(rect.center()), &play->gameObject());

  auto press = [&] {
    pointer = {rect.center(), true, true, false};
    Frames(1);
    pointer = {rect.center(), false, false, true};
    Frames(1);
    pointer = {rect.center(), false, false, false};
  };
  press();
  EXPECT_FALSE(button->IsInteractable());
  press();
  EXPECT_THAT(analytics().levels, testing::ElementsAre(std::pair<std::string, int>{"start", 1}));

  const std::set<std::string> playing = {"LoadingScene", "CombatScene", "Level_1_1", "InGameGUI"};
  RunUntil([&] { return LoadedScenes() == playing && ActiveScene() == "Level_1_1"; });
  EXPECT_EQ(log().Count("Scene loaded: LoadingScene"), 1);
  EXPECT_EQ(log().Count("Scene loaded: CombatScene"), 1);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Orientations, PlayButtonTest,
                         testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}));

void CollectTagged(engine::Transform& t, const std::string& tag, std::vector<engine::GameObject*>& out) {
  if (t.gameObject().CompareTag(tag)) out.push_back(&t.gameObject());
  for (int i = 0; i < t.childCount(); ++i) CollectTagged(*t.GetChild(i), tag, out);
}

std::vector<engine::GameObject*> Tagged(engine::Scene& scene, const std::string& tag) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* root : scene.GetRootGameObjects()) CollectTagged(root->transform(), tag, out);
  return out;
}

bool IsTriggerBox(engine::GameObject* o) {
  auto* box = o->GetComponent<engine::BoxCollider>();
  return box && box->isTrigger();
}

TEST_F(SceneFilesTest, EveryLevelHasOneGoalTriggerAPenaltyFieldBoundsAndAGroundedPitch) {
  Boot();
  // A level's spawn actors live in the combat scene's scope.
  engine().scenes().LoadSceneNow("Scenes/CombatScene.scene");
  int levels = 0;
  for (const std::string& path : engine().scenes().buildList()) {
    if (path.find("/Levels/") == std::string::npos) continue;
    ++levels;
    SCOPED_TRACE(path);
    engine::Scene& scene = engine().scenes().LoadSceneNow(path);
    game::LevelIsland* island = nullptr;
    for (engine::GameObject* root : scene.GetRootGameObjects())
      if ((island = root->GetComponentInChildren<game::LevelIsland>(true))) break;
    ASSERT_NE(island, nullptr);
    EXPECT_NE(island->LevelExit(), nullptr);

    const auto goals = Tagged(scene, "NetGoal");
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(island->NetGoalCollider(), goals[0]);
    // The exit is a trigger behind the net, where play never goes.
    EXPECT_TRUE(IsTriggerBox(&island->LevelExit()->gameObject()));
    EXPECT_GT(island->LevelExit()->transform().position().z, goals[0]->transform().position().z + 1.0f);
    EXPECT_TRUE(IsTriggerBox(goals[0]));
    const auto fields = Tagged(scene, "PenaltyField");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_TRUE(IsTriggerBox(fields[0]));
    // The penalty field lies in front of the goal, on the attacked (+z) side.
    EXPECT_LT(fields[0]->transform().position().z, goals[0]->transform().position().z);
    EXPECT_GT(fields[0]->transform().position().z, 0.0f);
    const auto bounds = Tagged(scene, "Bounds");
    EXPECT_GE(bounds.size(), 4u);
    for (engine::GameObject* b : bounds) EXPECT_TRUE(IsTriggerBox(b)) << b->name;

    int ground = 0;
    for (engine::GameObject* root : scene.GetRootGameObjects())
      for (auto* box : root->GetComponentsInChildren<engine::BoxCollider>(true))
        if (box->gameObject().layer() == engine::Layers::NameToLayer("Ground") && !box->isTrigger()) ++ground;
    EXPECT_EQ(ground, 1);

    // The goal's confetti cannons wait, switched off, for the goal that switches them on.
    engine::GameObject* confetti = nullptr;
    for (engine::GameObject* root : scene.GetRootGameObjects())
      if (root->name == "Confetti") confetti = root;
    ASSERT_NE(confetti, nullptr);
    auto* onGoal = confetti->GetComponent<game::ConfettiWinObject>();
    ASSERT_NE(onGoal, nullptr);
    ASSERT_EQ(onGoal->confetti.size(), 2u);
    for (engine::GameObject* cannon : onGoal->confetti) EXPECT_FALSE(cannon->activeSelf());

    engine().scenes().UnloadSceneAsync(path);
    Frames(1);
  }
  EXPECT_EQ(levels, 18);
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(SceneFilesTest, TheCombatScenesCompositionRootHasTheCanvasForOverheadDisplays) {
  Boot();
  engine().scenes().LoadSceneNow("CombatScene");
  auto* root = engine::GameObject::FindObjectOfType<game::CompositionRoot>(true);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->HUDCanvasComposition, nullptr);
  EXPECT_EQ(root->HUDCanvasComposition->name, "HUDCanvasComposition");
  EXPECT_NE(root->HUDCanvasComposition->GetComponent<engine::ui::Canvas>(), nullptr);
}

// Names the triggers a ball enters, by tag, in order.
class TriggerTags : public engine::Component {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().tag); }
};

// A ball on a level's pitch: it rests on the grass, a shot from the penalty spot counts in the goal
// trigger and stays in the net, and a ball rolled over a touchline or past the goal enters bounds.
class LevelBallTest : public SceneFilesTest {
 protected:
  void SetUp() override {
    SceneFilesTest::SetUp();
    Boot();
    // The menu's backdrop is a pitch too: only the level's pitch is wanted here (the first
    // level's: 50 m, its near goal line at z = -20).
    engine().scenes().UnloadSceneAsync("MainMenu");
    Frames(1);
    engine().scenes().LoadSceneNow("Scenes/CombatScene.scene");  // the scope of the level's spawn actors
    engine().scenes().LoadSceneNow("Level_1_1");
    engine().scenes().SetActiveScene("Level_1_1");
  }
  engine::GameObject* Ball(glm::vec3 at, glm::vec3 velocity) {
    auto* o = engine::GameObject::Create("Ball");
    o->SetLayer(engine::Layers::NameToLayer("SoccerBall"));
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<engine::Rigidbody>();
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
    tags = o->AddComponent<TriggerTags>();
    body->SetVelocity(velocity);
    return o;
  }
  TriggerTags* tags = nullptr;
};

TEST_F(LevelBallTest, ABallDroppedOnThePitchRestsOnTheGrass) {
  engine::GameObject* ball = Ball({3, 1, -10}, {0, 0, 0});
  Frames(120);
  EXPECT_NEAR(ball->transform().position().y, 0.11f, 0.03f);
  EXPECT_TRUE(tags->entered.empty());
}

TEST_F(LevelBallTest, AShotFromThePenaltySpotEntersTheGoalTriggerAndStaysInTheNet) {
  engine::GameObject* ball = Ball({0.5f, 0.11f, 23}, {0.6f, 3.0f, 16});
  Frames(180);
  EXPECT_THAT(tags->entered, testing::Contains("NetGoal"));
  EXPECT_THAT(tags->entered, testing::Not(testing::Contains("Bounds")));
  EXPECT_GT(ball->transform().position().z, 30.0f);  // over the goal line
  EXPECT_LT(ball->transform().position().z, 32.1f);  // held by the back of the net
}

TEST_F(LevelBallTest, BallsLeavingThePitchEnterBounds) {
  struct Case {
    glm::vec3 at, velocity;
  };
  for (const Case& c : {Case{{18, 0.11f, 0}, {9, 0, 0}}, Case{{-18, 0.11f, 10}, {-9, 0, 0}},
                        Case{{0, 0.11f, -17}, {0, 0, -9}}, Case{{10, 0.11f, 27}, {0, 0, 9}}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
    engine::GameObject* ball = Ball(c.at, c.velocity);
    Frames(90);
    EXPECT_THAT(tags->entered, testing::Contains("Bounds"));
    EXPECT_THAT(tags->entered, testing::Not(testing::Contains("NetGoal")));
    engine::GameObject::Destroy(ball);
    Frames(1);
  }
}

}  // namespace
