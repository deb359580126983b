// The humanoid rig, the game's clips, the project's controllers and the character models, as the
// game uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/actors/humanoid_clips.h"
#include "game/actors/humanoid_rig.h"
#include "game/boot/boot.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/string_hash.h"
#include "platform/app/platform_modules.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/di/injection.h"
#include "support/kept_subscriptions.h"

using engine::GameObject;
using engine::animation::Animator;
using engine::animation::AnimatorController;
using engine::animation::HashName;
using engine::animation::ParameterType;
using game::kHumanoidBones;

namespace {

std::string ProjectAsset(const std::string& relative) {
  return (engine::Engine::DefaultAssetsRoot() / relative).string();
}

// An engine on the project's own assets, with the game's component types and clips.
class DefaultAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Options options;
    // A fixed seed makes the engine's random choices repeat from run to run.
    options.seed = 3;
    _engine = std::make_unique<engine::Engine>(options);
    engine::di::InstallInjection(*_engine);
    engine::Application::SetTargetFrameRate(-1);
    engine::RegisterPlatformModules(*_engine);
    game::RegisterGameComponents(*_engine);
  }
  // Each frame is a sixtieth of a second, so 30 frames are half a second and 120 are two seconds
  // before any time scaling.
  void Frames(int n) { _engine->RunFrames(n, 1.0f / 60.0f); }
  engine::LogCapture& log() { return _log; }

  Animator* MakeCharacter(const std::string& controller) {
    character = GameObject::Create("Character");
    // The bones are built before the animator is added, so they already exist when the controller
    // is set.
    rig = game::BuildHumanoidRig(character->transform());
    auto* animator = character->AddComponent<Animator>();
    animator->SetController(ProjectAsset(controller));
    // The subscription captures the fixture and fills events, which Count then searches by name.
    test::KeepForTest(
        animator->AnimationEvent.Subscribe([this](const std::string& name) { events.push_back(name); }));
    return animator;
  }
  int Count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }

  GameObject* character = nullptr;
  game::HumanoidRig rig;
  std::vector<std::string> events;

 private:
  // Declared before the engine, so it is constructed first and destroyed last, and it is still
  // there while the engine shuts down.
  engine::LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(DefaultAssetsTest, RigHasFifteenNamedBonesOfAPlayersSize) {
  GameObject* model = GameObject::Create("Model");
  auto built = game::BuildHumanoidRig(model->transform());
  // The built bones and the table share one index, so bone i has to carry the name in row i.
  for (size_t i = 0; i < kHumanoidBones.size(); ++i) {
    ASSERT_NE(built.bones[i], nullptr);
    EXPECT_EQ(built.bones[i]->gameObject().name, kHumanoidBones[i].name);
  }
  // Row 4 is the head, the fifth bone down the chain Hips, Spine, Chest, Neck, Head.
  const auto& head = kHumanoidBones[4];
  // A bone's position is its lower joint, so the crown is the head joint's height plus the bone's
  // length. The result has to lie between 1.75 and 1.85.
  float top = built.Find("Head")->position().y + head.length;
  EXPECT_NEAR(top, 1.8f, 0.05f);
  EXPECT_NEAR(built.Find("LeftFoot")->position().y, 0.05f, 0.02f);
  EXPECT_LT(built.Find("LeftUpperArm")->position().x, 0.0f) << "left is -x for a body facing +z";
  // Finding the head by its full path checks the nesting of the chain, which a search by name
  // alone would not.
  EXPECT_EQ(model->transform().Find("Hips/Spine/Chest/Neck/Head"), built.Find("Head"));
}

TEST_F(DefaultAssetsTest, EveryBuiltInClipDrivesOnlyRigBones) {
  const auto& names = game::HumanoidClipNames();
  EXPECT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    auto clip = game::FindHumanoidClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_FALSE(clip->tracks.empty()) << name;
    for (const auto& track : clip->tracks) {
      // Tracks refer to bones by name, so a misspelt bone in a clip is noticed only by comparing
      // it with the table.
      bool known = std::any_of(kHumanoidBones.begin(), kHumanoidBones.end(),
                               [&](const auto& b) { return b.name == track.bone; });
      EXPECT_TRUE(known) << name << " drives unknown bone " << track.bone;
    }
  }
  // An unknown name gives null rather than an exception, so callers have to check the result.
  EXPECT_EQ(game::FindHumanoidClip("Moonwalk"), nullptr);
}

// The parameters the game's states set on every footballer and defender, and on the goalkeeper.
TEST_F(DefaultAssetsTest, ControllersDefineTheParametersTheGameSets) {
  struct Param {
    const char* name;
    ParameterType type;
  };
  const Param shared[] = {{"Move", ParameterType::Bool},        {"Velocity X", ParameterType::Float},
                          {"Velocity Z", ParameterType::Float}, {"Run", ParameterType::Bool},
                          {"IdleType", ParameterType::Int},     {"Hit", ParameterType::Trigger},
                          {"Die", ParameterType::Trigger}};
  const Param footballer[] = {
      {"Defeat", ParameterType::Int},          {"Celebrate", ParameterType::Int},
      {"GetPassLeft", ParameterType::Trigger}, {"Stop", ParameterType::Trigger},
      {"ChipLeft", ParameterType::Trigger},    {"ChipRight", ParameterType::Trigger},
      {"Strike", ParameterType::Trigger},      {"CelebrateOnce", ParameterType::Trigger}};
  // "Defeat" is a Bool here but an Int for the footballer, which is why it cannot move into the
  // shared list.
  const Param keeper[] = {{"DivingSaveRight", ParameterType::Trigger},
                          {"DivingSaveLeft", ParameterType::Trigger},
                          {"BodyBlockRight", ParameterType::Trigger},
                          {"BodyBlockLeft", ParameterType::Trigger},
                          {"Catch", ParameterType::Trigger},
                          {"Defeat", ParameterType::Bool},
                          {"Victory", ParameterType::Bool}};
  // The arrays differ in length, hence the generic parameter.
  auto check = [](const AnimatorController& c, const auto& params) {
    for (const Param& p : params) {
      int i = c.FindParameter(HashName(p.name));
      // A missing parameter has a negative index, so this must stop before the lookup below. The
      // assertion returns only from the lambda, and the remaining checks still run.
      ASSERT_GE(i, 0) << c.source << " lacks " << p.name;
      EXPECT_EQ(c.parameters[size_t(i)].type, p.type) << p.name;
    }
  };
  auto f = AnimatorController::Load(ProjectAsset("Animation/Footballer.controller.json"));
  auto k = AnimatorController::Load(ProjectAsset("Animation/Goalkeeper.controller.json"));
  check(*f, shared);
  check(*f, footballer);
  check(*k, shared);
  check(*k, keeper);
  EXPECT_EQ(f->layers[0].name, "Base Layer");
  EXPECT_GE(f->layers.size(), 2u) << "layer 1 carries the defeat pose the game weights";
}

TEST_F(DefaultAssetsTest, FootballerRunsPassesShootsAndDies) {
  Animator* a = MakeCharacter("Animation/Footballer.controller.json");
  Frames(10);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
  a->SetBool("Run", true);
  Frames(30);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Run");
  // Footsteps are events inside the running clip, so one of them shows that clip events reach
  // subscribers.
  EXPECT_GT(Count("FootL"), 0);
  // The legs move while running.
  glm::quat leg = rig.Find("LeftUpperLeg")->localRotation();
  Frames(9);
  // For unit quaternions a dot product near 1 or -1 means the same rotation, hence the absolute
  // value. Staying below 0.999 asks for a turn of more than about 5 degrees within nine frames.
  EXPECT_LT(std::fabs(glm::dot(leg, rig.Find("LeftUpperLeg")->localRotation())), 0.999f);

  // The trigger is set while "Run" is still true, so receiving the ball leads to running with it
  // and not to standing.
  a->SetTrigger("GetPassLeft");
  Frames(40);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "RunWithBall");
  a->SetTrigger("ChipLeft");
  Frames(2);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "PassLeft");

  // The shot in slow motion: "Strike" fires once, at the kick.
  events.clear();
  // With "Run" off, the footballer settles in Idle after the kick, which is what the state check
  // below expects.
  a->SetBool("Run", false);
  a->SetTrigger("Strike");
  engine::Time::SetTimeScale(0.07f);
  // At a scale of 0.07 these 200 frames advance the animation by only about 0.23 s. Such tiny
  // steps would expose an event that fires again on neighbouring frames.
  Frames(200);
  // Back to normal speed for the rest of the clip. Left at 0.07, the two seconds below would
  // shrink to 0.14 s.
  engine::Time::SetTimeScale(1.0f);
  Frames(120);
  EXPECT_EQ(Count("Strike"), 1);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");

  a->SetTrigger("Die");
  Frames(120);
  // After two seconds the state is still "Die", so the footballer does not return to Idle, and the
  // clip's event has been raised just once.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Die");
  EXPECT_EQ(Count("Die"), 1);
  EXPECT_LT(rig.Find("Hips")->position().y, 0.3f) << "the body lies on the ground";
}

TEST_F(DefaultAssetsTest, FootballerDespairsOnTheUpperBodyLayer) {
  Animator* a = MakeCharacter("Animation/Footballer.controller.json");
  // One integer drives both layers: the value 2 selects the hunch on layer 0 and the hands on the
  // head on layer 1.
  a->SetInteger("Defeat", 2);
  a->SetLayerWeight(1, 0.5f);
  Frames(60);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "DespairHunch");
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "HeadInHands");
}

TEST_F(DefaultAssetsTest, GoalkeeperDivesToTheSideItIsToldAndReactsToTheVerdict) {
  Animator* a = MakeCharacter("Animation/Goalkeeper.controller.json");
  Frames(5);
  a->SetTrigger("DivingSaveLeft");
  a->SetTrigger("BodyBlockRight");  // the second pick of a shot waits; the dive goes on
  Frames(100);                      // the dive lands after 1.5 s
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "GoalkeeperDiveLeft");
  // Left is -x for a body facing +z, so a dive to the left has to carry the hips past -2.
  EXPECT_LT(rig.Find("Hips")->position().x, -2.0f);
  EXPECT_EQ(Count("Land"), 1);
  a->SetBool("Victory", true);
  Frames(30);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Celebrate");
  // "Victory" is still true at this point, so the test also shows that "Defeat" takes the
  // goalkeeper out of the celebration.
  a->SetBool("Defeat", true);
  Frames(30);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Despair");
}

// The character models: the same rig as BuildHumanoidRig with parts on its bones, animated.
TEST_F(DefaultAssetsTest, CharacterModelsCarryTheRigAndPlayTheirControllers) {
  for (const char* file :
       {"Templates/Characters/Models/FieldPlayer.json", "Templates/Characters/Models/Goalkeeper.json"}) {
    SCOPED_TRACE(file);
    GameObject* model = GameObject::Instantiate(*engine::Prefab::Load(file));
    for (const auto& bone : kHumanoidBones) {
      std::string path(bone.name);
      // Builds the bone's full path by putting parents in front until a bone without a parent is
      // reached. For Neck it grows from "Neck" to "Chest/Neck", then "Spine/Chest/Neck" and
      // "Hips/Spine/Chest/Neck".
      for (std::string_view up = bone.parent; !up.empty();) {
        path = std::string(up) + "/" + path;
        auto it = std::find_if(kHumanoidBones.begin(), kHumanoidBones.end(),
                               [&](const auto& b) { return b.name == up; });
        // Each parent name must itself be a row of the table, because the search result is
        // dereferenced directly.
        up = it->parent;
      }
      engine::Transform* found = model->transform().Find(path);
      ASSERT_NE(found, nullptr) << bone.name;
      // The comparison is exact, so an offset changed in the table has to be changed in both model
      // files too.
      EXPECT_EQ(found->localPosition(), bone.localPosition) << bone.name;
      // The root bone names no parent in the table; in a model it hangs directly from the model's
      // own object.
      const std::string parent = bone.parent.empty() ? std::string(model->name) : std::string(bone.parent);
      EXPECT_EQ(found->parent()->gameObject().name, parent) << bone.name;
    }
    auto* animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->hasController());
  }
  // Both models are alive by now, so one run of frames and one look at the log cover the two of
  // them.
  Frames(20);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

}  // namespace
