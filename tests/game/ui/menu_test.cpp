// The main menu's screens, switched by pressing the scene's own buttons.
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/persistence/game_data_control.h"
#include "game/persistence/player_prefs_data.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace {

// Boots the real game and walks the main menu through its shop and settings screens, checking
// which screens and camera view are active. One test invokes a button's event directly through
// Press; the other queues touches at the button's centre, so input handling is covered too. Paths
// are relative to the ui object found in SetUp, so that lookup must succeed before a test body
// runs.
class MenuTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    Frames(2);
    ui = engine::GameObject::Find("MainMenuUI");
    ASSERT_NE(ui, nullptr);
  }
  engine::GameObject* At(const std::string& path) {
    engine::Transform* t = ui->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : nullptr;
  }
  void Press(const std::string& path) {
    // Invoking the event skips the input system, so the button's place on screen plays no part
    // here.
    At(path)->GetComponent<engine::ui::Button>()->onPointerDown.Invoke();
    Frames(1);
  }
  engine::GameObject* ui = nullptr;
};

TEST_F(MenuTest, ShopAndSettingsOpenAndCloseWithTheirCameraViews) {
  engine::GameObject* menuView = engine::GameObject::Find("MainMenu/Menu View");
  ASSERT_NE(menuView, nullptr);
  EXPECT_TRUE(At("MainScreen")->activeSelf());
  EXPECT_FALSE(At("ShopScreen")->activeSelf());
  EXPECT_FALSE(At("ConsentScreen")->activeSelf());  // the consent screen stays hidden

  Press("MainScreen/ShopButton");
  EXPECT_TRUE(At("ShopScreen")->activeSelf());
  EXPECT_FALSE(At("MainScreen")->activeSelf());
  EXPECT_FALSE(menuView->activeSelf());
  Press("ShopScreen/BackButton");
  EXPECT_TRUE(At("MainScreen")->activeSelf());
  EXPECT_TRUE(menuView->activeSelf());

  Press("MainScreen/SettingsButton");
  EXPECT_TRUE(At("SettingsScreen")->activeSelf());
  Press("SettingsScreen/SettingsPanel/Sound/Switch");
  EXPECT_EQ(Service<game::IGameDataControl>().GetPlayerPrefsData().sound, 0);
  Press("SettingsScreen/SettingsPanel/CloseButton");
  EXPECT_FALSE(At("SettingsScreen")->activeSelf());
  EXPECT_TRUE(At("MainScreen")->activeSelf());
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

// The same screens reached by taps, as a finger lands on the buttons.
TEST_F(MenuTest, TheShopAndTheSettingsAreLeftByTappingTheirButtons) {
  auto tap = [&](const std::string& path) {
    // The centre is read anew for each tap, from the button as it is laid out at that moment.
    const glm::vec2 at = At(path)->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    engine::InputSystem::Get().Push(engine::InputEvent::Down(at));
    engine::InputSystem::Get().Push(engine::InputEvent::Up(at));
    Frames(3);
  };
  // The second round shows that the buttons still work after their screens were hidden and shown
  // again.
  for (int round = 0; round < 2; ++round) {
    tap("MainScreen/ShopButton");
    // Stops here if the shop did not open, since the next tap aims at a button inside it.
    ASSERT_TRUE(At("ShopScreen")->activeSelf());
    tap("ShopScreen/BackButton");
    EXPECT_TRUE(At("MainScreen")->activeSelf());
    EXPECT_FALSE(At("ShopScreen")->activeSelf());
    tap("MainScreen/SettingsButton");
    ASSERT_TRUE(At("SettingsScreen")->activeSelf());
    tap("SettingsScreen/SettingsPanel/CloseButton");
    EXPECT_TRUE(At("MainScreen")->activeSelf());
  }
}

}  // namespace
