#pragma once
// InMatchTest: the real game booted and played into its first level, with the interface loaded.
#include "game/flow/flow_control.h"
#include "game/game_fixture.h"
#include "platform/core/game_object.h"

namespace testing_support {

class InMatchTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot();
    Frames(2);
    BeforePlay();
    Service<game::FlowControl>().RunGameStartProcess();
    RunUntil([&] { return ActiveScene() == "Level_1_1" && Idle(); });
    gui = engine::GameObject::Find("InGameGUI");
    ASSERT_NE(gui, nullptr);
  }
  // Runs in the main menu, before play is pressed.
  virtual void BeforePlay() {}
  engine::GameObject* gui = nullptr;
};

}  // namespace testing_support
