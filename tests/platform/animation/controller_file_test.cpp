// Controller and clip files: what a broken file reports, clip files, and Animators from templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "animation_fixture.h"
#include "platform/animation/aim_ik.h"
#include "platform/animation/animation_components.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/component_registry.h"
#include "platform/core/prefab.h"

using animation_test::AngleX;
using engine::animation::AnimationError;
using engine::animation::Animator;
using engine::animation::AnimatorController;

namespace {

// Adds nothing to AnimationTest except a suite name of its own. The tests below use the inherited
// helpers to write JSON under the asset folder, load it and run frames. BrokenControllerTest
// derives from it, so the parameterised cases get the same set-up.
class ControllerFileTest : public animation_test::AnimationTest {};

// `text` becomes the whole content of the controller file. `problem` has to occur somewhere in the
// error message, so it may leave out the path and any words around it.
struct BrokenCase {
  const char* text;
  const char* problem;
};

class BrokenControllerTest : public ControllerFileTest, public testing::WithParamInterface<BrokenCase> {};

// Runs once for each BrokenCase in the list below, with a new fixture object each time.
TEST_P(BrokenControllerTest, NamesTheFileAndTheProblem) {
  // Load gets the full path while WriteAsset takes one relative to the asset folder. Both must
  // name the same file, and the full form is kept because the message has to begin with exactly
  // the string that Load was given.
  std::string path = assets().string() + "/Animation/Broken.controller.json";
  WriteAsset("Animation/Broken.controller.json", GetParam().text);
  try {
    AnimatorController::Load(path);
    // FAIL() returns from the test body, so a file that loads without complaint ends the test here
    // as a failure.
    FAIL() << "expected an error";
  } catch (const AnimationError& e) {
    std::string message = e.what();
    // With a start position of 0, rfind can match at the very beginning and nowhere else, which
    // makes this a test for a prefix.
    EXPECT_EQ(message.rfind(path, 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
  }
}

// Builds a controller with one layer 'L' and one bool parameter 'B' by joining adjacent string
// literals, so both arguments must be literals themselves. LAYER(R"([{"name": "S"}])", "[]")
// yields a layer whose states are [{"name": "S"}] and whose transitions are []. Commas inside the
// raw strings do not split the macro's arguments.
#define LAYER(states, transitions)                                                                \
  R"({"parameters": [{"name": "B", "type": "bool"}], "layers": [{"name": "L", "states": )" states \
  R"(, "transitions": )" transitions "}]}"

// The parameter cases also have an empty layer list, an error of its own in the second case, so
// they pass only if the parameter's problem is still reported. The numbers are picked by type:
// 1e10 exceeds a 32-bit integer's 2147483647, 1e39 exceeds a float's 3.4e38 or so, and 1e400
// exceeds even a double, so there the JSON parser refuses the text before any field is looked at.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenControllerTest,
    testing::Values(
        BrokenCase{"{ not json", "not valid JSON"}, BrokenCase{R"({"layers": []})", "has no layers"},
        BrokenCase{LAYER(R"([{"name": "S", "clip": "Nope"}])", "[]"),
                   "state 'S': clip 'Nope' is neither in the file nor in a clip library"},
        BrokenCase{LAYER(R"([{"name": "S"}])", R"([{"from": "S", "to": "T", "conditions": []}])"),
                   "unknown state 'T'"},
        BrokenCase{LAYER(R"([{"name": "S"}])",
                         R"([{"from": "S", "to": "S", "conditions": [{"parameter": "X", "mode": "true"}]}])"),
                   "unknown parameter 'X'"},
        BrokenCase{
            LAYER(R"([{"name": "S"}])",
                  R"([{"from": "S", "to": "S", "conditions": [{"parameter": "B", "mode": "greater"}]}])"),
            "mode 'greater' does not apply to bool parameter 'B'"},
        BrokenCase{LAYER(R"([{"name": "S"}])", R"([{"from": "S", "to": "S"}])"),
                   "needs conditions or an exit time"},
        BrokenCase{
            R"({"clips": [{"name": "C", "length": 1, "tracks": [{"bone": "A", "rotations": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]}],
                      "layers": [{"name": "L", "states": [{"name": "S", "clip": "C"}]}]})",
            "clip 'C': track of bone 'A': key times are not in ascending order"},
        BrokenCase{R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "name": "Late"}]}],
                      "layers": [{"name": "L", "states": [{"name": "S", "clip": "C"}]}]})",
                   "event 'Late' at 2.000000 lies outside the clip"},
        BrokenCase{R"({"parameters": [{"name": "P", "type": "string"}], "layers": []})",
                   "parameter 'P': type 'string' is not bool, float, int or trigger"},
        // Numbers that do not fit their field, and numbers JSON cannot hold.
        BrokenCase{R"({"parameters": [{"name": "N", "type": "int", "default": 1e10}], "layers": []})",
                   "parameter 'N': 'default' must be a whole number in the range of an integer"},
        BrokenCase{R"({"parameters": [{"name": "N", "type": "int", "default": 1.5}], "layers": []})",
                   "parameter 'N': 'default' must be a whole number"},
        BrokenCase{R"({"parameters": [{"name": "F", "type": "float", "default": 1e39}], "layers": []})",
                   "parameter 'F': 'default' is out of range"},
        BrokenCase{R"({"layers": [{"name": "L", "weight": 1e400, "states": [{"name": "S"}]}]})",
                   "not valid JSON"}));

TEST_F(ControllerFileTest, AFolderGivenAsAControllerIsReportedInTheControllerError) {
  std::string folder = assets().string() + "/Animation/Folder.controller.json";
  // The folder carries a valid controller file name, so the name gives no hint and the loader has
  // to notice what kind of entry it is.
  std::filesystem::create_directories(folder);
  try {
    AnimatorController::Load(folder);
    FAIL() << "expected an error";
  } catch (const AnimationError& e) {
    EXPECT_EQ(std::string(e.what()), folder + ": not a file");
  }
}

TEST_F(ControllerFileTest, AMissingFileIsReportedByName) {
  auto* animator = MakeModel()->AddComponent<Animator>();
  EXPECT_THROW(
      {
        try {
          animator->SetController("Animation/Missing.controller.json");
        } catch (const AnimationError& e) {
          EXPECT_NE(std::string(e.what()).find("Missing.controller.json: cannot open the file"),
                    std::string::npos);
          // EXPECT_THROW checks the type but not the text, so the message is examined in here and
          // the exception passed on. Without the rethrow the outer check would see no exception
          // and fail.
          throw;
        }
      },
      AnimationError);
}

TEST_F(ControllerFileTest, ClipsMayLiveInTheirOwnFiles) {
  WriteAsset("Animation/Clips/Nod.clip.json", R"({"name": "Nod", "length": 1, "loop": true,
      "tracks": [{"bone": "A", "rotations": [[0, 25, 0, 0]]}, {"bone": "B", "height": [[0, 0.7]]}]})");
  // The clip list points to the file, but the state refers to the clip by the name written inside
  // that file, 'Nod', and not by its path.
  Animator* a = MakeAnimator(R"({"clips": [{"file": "Animation/Clips/Nod.clip.json"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Nod", "clip": "Nod"}]}]})");
  Frames(1);
  // Both tracks have a single key, so the pose is 25 degrees and 0.7 high whatever clip time the
  // one frame reaches.
  EXPECT_NEAR(AngleX(Bone(model, "A").localRotation()), 25.0f, 0.01f);
  EXPECT_FLOAT_EQ(Bone(model, "B").localPosition().y, 0.7f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Nod");
}

TEST_F(ControllerFileTest, TemplatesCreateAnimatorsFromTheirFields) {
  // Registration comes before the template is loaded and instantiated, because the template names
  // its components by type, as "Animator" and "AimIK".
  engine::RegisterAnimationComponents(engine().registry());
  WriteAsset("Animation/Tilt.controller.json", R"({"clips": [{"name": "Tilt", "length": 1, "loop": true,
      "tracks": [{"bone": "A", "rotations": [[0, 0, 0, 0], [1, 90, 0, 0]]}]}],
      "layers": [{"name": "Base Layer", "states": [{"name": "Tilt", "clip": "Tilt"}]}]})");
  WriteAsset("Templates/Puppet.json", R"({"object": {"name": "Puppet",
      "components": [{"type": "Animator", "controller": {"asset": "Animation/Tilt.controller.json"}, "speed": 0.5},
                     {"type": "AimIK", "positionWeight": 0.25, "bones": ["A"], "boneWeights": [1], "head": ""}],
      "children": [{"name": "A"}]}})");
  auto prefab = engine::Prefab::Load("Templates/Puppet.json");
  engine::GameObject* puppet = engine::GameObject::Instantiate(*prefab);
  auto* animator = puppet->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->speed, 0.5f);
  ASSERT_TRUE(animator->hasController());
  auto* ik = puppet->GetComponent<engine::animation::AimIK>();
  ASSERT_NE(ik, nullptr);
  EXPECT_FLOAT_EQ(ik->positionWeight, 0.25f);
  // AimIK lists the same bone A whose angle is measured below, so its weight is taken away before
  // the frames run and the clip alone decides the result.
  ik->positionWeight = 0.0f;
  Frames(60);  // 1 s at half speed: half way through the clip
  // Half of the way from 0 to 90 degrees is 45. One frame at half speed turns the bone by 90 / 120
  // = 0.75 degrees, so the tolerance of 1 allows for being a single frame off.
  EXPECT_NEAR(AngleX(puppet->transform().Find("A")->localRotation()), 45.0f, 1.0f);
}

TEST_F(ControllerFileTest, ABrokenControllerInATemplateIsLoggedWithItsFile) {
  engine::RegisterAnimationComponents(engine().registry());
  WriteAsset("Animation/Bad.controller.json", R"({"layers": [{"name": "L", "states": []}]})");
  WriteAsset("Templates/Bad.json", R"({"object": {"name": "Bad",
      "components": [{"type": "Animator", "controller": {"asset": "Animation/Bad.controller.json"}}]}})");
  // Instantiate must return an object in spite of the bad controller: the error goes to the log
  // instead of reaching the caller as an exception.
  engine::GameObject* bad = engine::GameObject::Instantiate(*engine::Prefab::Load("Templates/Bad.json"));
  // Has to be an ASSERT, since the next check reads the first entry and would run past the end of
  // an empty list.
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_NE(log().Errors()[0].find("Bad.controller.json: layer 'L': has no states"), std::string::npos)
      << log().Errors()[0];
  EXPECT_FALSE(bad->GetComponent<Animator>()->hasController());
  Frames(2);  // an Animator without controller does nothing
  // The count is still the one error from instantiation, so running frames added none.
  EXPECT_EQ(log().Errors().size(), 1u);
}

}  // namespace
