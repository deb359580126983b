// Every engine system is reached through its Get() (and TryGet() where it has one), always of the
// current engine: an engine made while another exists is current until it ends, with systems of its
// own, and the outer engine's systems are reached again afterwards.
#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera_system.h"
#include "platform/core/asset_cache.h"
#include "platform/core/engine.h"
#include "platform/di/injection.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace {

template <class System>
class SystemAccessTest : public ::testing::Test {};

using Systems =
    ::testing::Types<engine::PhysicsWorld, engine::animation::AnimationSystem, engine::TweenSystem,
                     engine::CameraSystem, engine::RenderSystem, engine::InputSystem, engine::ui::UiSystem,
                     engine::AudioSystem, engine::AssetCache>;
TYPED_TEST_SUITE(SystemAccessTest, Systems);

// For the systems that have a TryGet: what it answers now.
template <class System>
void ExpectTryGet(const System* expected) {
  if constexpr (requires { System::TryGet(); }) {
    EXPECT_EQ(System::TryGet(), expected);
  }
}

TYPED_TEST(SystemAccessTest, GetAndTryGetFollowTheCurrentEngine) {
  using System = TypeParam;
  ExpectTryGet<System>(nullptr);  // no engine at all

  engine::Engine outer;
  engine::di::InstallInjection(outer);
  ExpectTryGet<System>(nullptr);  // TryGet adds nothing
  System& outerSystem = System::Get();
  EXPECT_EQ(outer.GetSystem<System>(), &outerSystem);
  EXPECT_EQ(&System::Get(), &outerSystem);  // added once
  {
    engine::Engine inner;
    engine::di::InstallInjection(inner);
    ExpectTryGet<System>(nullptr);
    System& innerSystem = System::Get();
    EXPECT_EQ(inner.GetSystem<System>(), &innerSystem);
    EXPECT_NE(&innerSystem, &outerSystem);
  }
  EXPECT_EQ(&System::Get(), &outerSystem);
  ExpectTryGet<System>(&outerSystem);
}

}  // namespace
