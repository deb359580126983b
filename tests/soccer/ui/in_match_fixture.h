#pragma once
// InMatchTest: the real game booted and played into its first level, with the interface loaded.
#include "platform/core/game_object.h"
#include "soccer/flow/flow_control.h"
#include "soccer/game_fixture.h"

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
