// Camera components read from a scene file: references, stages, blends and timeline tracks.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/timeline.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/component_registry.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Registers the camera components by hand, because the scenes below refer to them only by type
// name.
class CameraSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterCameraComponents(engine().registry());
  }
};

// Loads one scene that uses every reference form, checks the parsed fields, then runs frames to
// show that the loaded objects work together. References are object ids from the same file.
TEST_F(CameraSceneTest, FieldsOfEveryCameraComponentAreRead) {
  WriteAsset("Scenes/C.scene", R"({"objects": [
    {"id": 1, "name": "Main", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "clearFlags": "solidColor", "backgroundColor": [0, 0, 0, 1]},
      {"type": "CameraBrain", "defaultBlend": {"style": "linear", "time": 0.5}, "ignoreTimeScale": true}]},
    {"id": 2, "name": "Target", "position": [0, 0, 10]},
    {"id": 3, "name": "Play", "rotation": [20, 0, 0], "components": [
      {"type": "VirtualCamera", "priority": 11, "follow": {"ref": 2}, "lookAt": {"ref": 2},
       "lens": {"fieldOfView": 35},
       "framing": {"trackedObjectOffset": [0, 1, 0], "cameraDistance": 6, "xDamping": 0, "yDamping": 0, "zDamping": 0},
       "composer": {"screenY": 0.4, "horizontalDamping": 0, "verticalDamping": 0}}]},
    {"id": 4, "name": "Replay", "position": [5, 5, 5], "components": [
      {"type": "VirtualCamera", "priority": 0, "body": "none", "aim": "none"}]},
    {"id": 5, "name": "Director", "components": [
      {"type": "TimelinePlayer", "wrapMode": 1, "tracks": [
        {"name": "Markers"},
        {"name": "Cameras", "kind": "camera", "binding": {"ref": 1},
         "clips": [{"start": 1, "duration": 1, "camera": {"ref": 4}}]}]}]}
  ]})");
  // The path is given in full, so no build list is needed.
  engine().scenes().LoadSceneNow("Scenes/C.scene");
  auto* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  auto* brain = camera->GetComponent<CameraBrain>();
  EXPECT_EQ(brain->defaultBlend.style, BlendStyle::Linear);
  EXPECT_TRUE(brain->ignoreTimeScale);
  auto* play = GameObject::Find("Play")->GetComponent<VirtualCamera>();
  // The reference names an object, and the field receives that object's transform.
  EXPECT_EQ(play->follow(), &GameObject::Find("Target")->transform());
  EXPECT_EQ(play->body.cameraDistance, 6.0f);
  auto* replay = GameObject::Find("Replay")->GetComponent<VirtualCamera>();
  EXPECT_EQ(replay->bodyMode, BodyMode::None);
  auto* director = GameObject::Find("Director")->GetComponent<TimelinePlayer>();
  ASSERT_NE(director->playableAsset, nullptr);
  // The size is asserted first because index 1 is read next.
  ASSERT_EQ(director->playableAsset->outputs().size(), 2u);
  // The binding refers to object 1, yet what the track receives is the brain component on that
  // object.
  EXPECT_EQ(director->GetGenericBinding(director->playableAsset->outputs()[1]), brain);

  Frames(30);  // 0.5 s: before the clip, the play camera with its lens
  EXPECT_EQ(brain->ActiveVirtualCamera(), play);
  // The live virtual camera's lens, 35 degrees, replaces the 40 degrees that the scene gave the
  // camera itself.
  EXPECT_NEAR(camera->fieldOfView, 35.0f, 1e-4f);
  glm::vec3 viewport = camera->WorldToViewportPoint({0, 0, 10});  // the look-at target
  // This matches the composer's screenY. Damping is zero, so the aim has no lag to wait out.
  EXPECT_NEAR(viewport.y, 0.4f, 1e-3f);
  Frames(40);  // 1.17 s: the clip's camera, blended in linearly over 0.5 s
  // The incoming camera counts as active from the start of the blend: at 70 frames only about a
  // third of the 0.5 s has passed.
  EXPECT_EQ(brain->ActiveVirtualCamera(), replay);
  // 100 frames make 1.67 s, after the blend ends at 1.5 s and before the clip ends at 2 s, so the
  // camera must sit exactly at the replay position.
  Frames(30);
  EXPECT_NEAR(glm::distance(camera->transform().position(), glm::vec3(5, 5, 5)), 0.0f, 1e-4f);
}

// Each case puts one wrong value into an otherwise valid scene, so the error can only come from
// that field.
TEST_F(CameraSceneTest, BadValuesNameTheField) {
  struct Case {
    const char* component;
    const char* expected;
  };
  // The expected text is a fragment of the message. The last case checks only the field name and
  // leaves the rest of the wording open.
  const Case cases[] = {
      {R"({"type": "CameraBrain", "defaultBlend": {"style": "wobble"}})",
       "field 'style': unknown blend style 'wobble'"},
      {R"({"type": "VirtualCamera", "body": "orbit"})", "field 'body': expected 'framing' or 'none'"},
      {R"({"type": "TimelinePlayer", "tracks": [{"kind": "audio"}]})",
       "field 'kind': unknown track kind 'audio'"},
      {R"({"type": "Camera", "clearFlags": "skybox"})", "field 'clearFlags'"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Every case gets its own file, from Scenes/Bad0.scene to Scenes/Bad3.scene.
    std::string path = "Scenes/Bad" + std::to_string(i++) + ".scene";
    WriteAsset(
        path, std::string(R"({"objects": [{"id": 1, "name": "Cam", "components": [)") + c.component + "]}]}");
    try {
      engine().scenes().LoadSceneNow(path);
      // This records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.component;
    } catch (const SceneError& e) {
      // Only a scene error is caught; another exception type would escape and fail the test.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
