/*
 * Loads scene files and checks the interface elements, layout and button bindings that come out of
 * them. Two tests write JSON into the fixture's temporary assets, put the scene in the build list
 * and load it at once. The last one loads a scene of the project's own assets and therefore sets
 * up its engine by hand. Component types and operations are registered before loading, because a
 * scene refers to them by name.
 */
#include <gtest/gtest.h>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/di/injection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_actions.h"
#include "ui_fixture.h"

namespace {

class UiSceneTest : public ui_testing::UiTest {};

// Keeps the operations run on it in order, so comparing the whole list catches a repeated call as
// well as a missing one.
class Menu : public engine::Component {
 public:
  std::vector<std::string> calls;
};

TEST_F(UiSceneTest, SceneFileBuildsElementsAndBindsButtonsToOperations) {
  engine().registry().Register<Menu>("Menu");
  engine::ui::UiActions::Register<Menu>(
      "Menu", "Open", [](Menu& m, const std::string& arg) { m.calls.push_back("Open " + arg); });
  WriteAsset("Scenes/Ui.scene", R"({"objects": [
    {"id": 1, "name": "Menu", "components": [{"type": "Menu"}]},
    {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "uiScaleMode": 1, "referenceResolution": [1280, 720]}, {"type": "RectTransform"}],
     "children": [
      {"id": 3, "name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [300, 100], "anchoredPosition": [0, -40]},
        {"type": "Image", "sprite": "rounded", "imageType": 1, "color": [0.2, 0.6, 1, 1]},
        {"type": "Button", "onClick": [{"target": {"ref": 1}, "component": "Menu", "method": "Open",
                                        "argument": "shop"}],
                           "onPointerDown": [{"target": {"ref": 1}, "component": "Menu", "method": "Missing"}]}],
       "children": [{"id": 4, "name": "Text", "components": [{"type": "RectTransform", "stretch": true},
          {"type": "Label", "text": "PLAY", "fontSize": 48, "bold": true}]}]}
    ]}
  ]})");
  engine().scenes().SetBuildList({"Scenes/Ui.scene"});
  // The build list holds the path, while the scene is asked for by its bare file name.
  engine().scenes().LoadSceneNow("Ui");
  Frames(1);

  auto* play = engine::GameObject::Find("Canvas/Play");
  ASSERT_NE(play, nullptr);
  auto* rt = play->GetComponent<engine::ui::RectTransform>();
  // Screen and reference resolution are both 1280 by 720, so one unit is one pixel. The anchor
  // lies at (640, 720): half the width of 300 to the left gives 490, and 40 down gives 680.
  EXPECT_NEAR(rt->screenRect().min.x, 490.0f, 1e-3f);
  EXPECT_NEAR(rt->screenRect().max.y, 680.0f, 1e-3f);
  EXPECT_EQ(play->GetComponent<engine::ui::Image>()->type, engine::ui::Image::Type::Sliced);

  // The press runs onPointerDown, whose unregistered method must end in a log message and not stop
  // the click that follows.
  Tap(rt->screenRect().center());
  auto* menu = engine::GameObject::Find("Menu")->GetComponent<Menu>();
  EXPECT_EQ(menu->calls, std::vector<std::string>{"Open shop"});
  EXPECT_TRUE(log().Contains("no operation Menu.Missing is registered"));
}

TEST_F(UiSceneTest, MissingSpriteNamesTheFile) {
  WriteAsset("Scenes/Bad.scene", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Icon", "components": [{"type": "RectTransform"},
                  {"type": "Image", "sprite": "UI/Nope.png"}]}]}]})");
  engine().scenes().SetBuildList({"Scenes/Bad.scene"});
  try {
    engine().scenes().LoadSceneNow("Bad");
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    // The message must name the missing file and also the field that asked for it.
    EXPECT_NE(std::string(e.what()).find("UI/Nope.png"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("sprite"), std::string::npos) << e.what();
  }
}

TEST(UiDemoScene, LoadsFromTheProjectAssets) {
  engine::Engine engine;  // the project's assets folder
  // There is no fixture here to install injection and register the interface types, and the
  // scene's components need both.
  engine::di::InstallInjection(engine);
  engine::ui::RegisterUiComponents(engine);
  engine.scenes().LoadBuildList(engine.AssetPath("build.json"));
  engine.scenes().LoadSceneNow("Scenes/UIDemo.scene");
  engine.RunFrames(2, 1.0f / 60.0f);
  EXPECT_NE(engine::GameObject::FindObjectOfType<engine::ui::Button>(), nullptr);
  EXPECT_NE(engine::GameObject::FindObjectOfType<engine::ui::Slider>(), nullptr);
  EXPECT_NE(engine::GameObject::FindObjectOfType<engine::ui::Label>(), nullptr);
  EXPECT_GT(engine::ui::UiSystem::Get().BuildBatch().triangleCount(), 20u);
}

}  // namespace
