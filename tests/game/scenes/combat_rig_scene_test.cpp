// The combat scene as shipped: the camera rig shows the pitch through its play camera, the input
// hub steers with EightInput, the aim reticle waits hidden and the rules hold the defenders' kit.
#include <gtest/gtest.h>

#include "game/camera/camera_controller.h"
#include "game/flow/flow_control.h"
#include "game/game_fixture.h"
#include "game/input/eight_input.h"
#include "game/input/input_manager.h"
#include "game/input/ui_aim_drag.h"
#include "game/soccer/soccer_controller.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/material.h"
#include "platform/ui/rect_transform.h"

namespace {

class CombatRigSceneTest : public testing_support::GameTest {
 protected:
  template <class T>
  T* CombatService() {
    engine::Scene* combat = engine().scenes().GetSceneByName("CombatScene");
    return combat && combat->container() ? combat->container()->TryResolve<T>() : nullptr;
  }
};

TEST_F(CombatRigSceneTest, TheRigTheHubAndTheReticleAreWiredInTheScene) {
  Boot();
  Service<game::FlowControl>().RunGameStartProcess();
  RunUntil([&] { return ActiveScene().rfind("Level_", 0) == 0; });
  Frames(10);

  auto* rig = CombatService<game::CameraController>();
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->Camera, nullptr);
  EXPECT_EQ(rig->Camera, engine::Camera::main());
  ASSERT_NE(rig->brain(), nullptr);
  ASSERT_NE(rig->cameraTarget, nullptr);
  EXPECT_EQ(rig->brain()->ActiveVirtualCamera(), rig->_virtualCamera);  // the play camera is live

  auto* hub = CombatService<game::InputManager>();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(dynamic_cast<game::EightInput*>(hub->playerInput), nullptr);

  auto* aim = CombatService<game::UIAimDrag>();
  ASSERT_NE(aim, nullptr);
  EXPECT_FALSE(aim->gameObject().activeSelf());
  EXPECT_NE(aim->ParentRT, nullptr);
  EXPECT_EQ(aim->MyRect, aim->GetComponent<engine::ui::RectTransform>());

  // The match rules fade the defenders' shared kit, opaque when play begins.
  auto* rules = CombatService<game::SoccerController>();
  ASSERT_NE(rules, nullptr);
  ASSERT_EQ(rules->NPCMaterials().size(), 1u);
  ASSERT_EQ(rules->initialColors.size(), 1u);
  EXPECT_EQ(rules->NPCMaterials()[0]->color().a, 1.0f);
}

}  // namespace
