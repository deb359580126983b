// The project's layer table and collision matrix, as the character templates and the ball rely
// on them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/layer_collision_matrix.h"

namespace {

TEST(ProjectLayers, CharactersNeverTouchEachOtherAndTheBallMeetsWhatItShould) {
  const std::string file = (engine::Engine::DefaultAssetsRoot() / "layers.json").string();
  engine::Layers::LoadProjectTable(file);
  const engine::LayerCollisionMatrix m = engine::LayerCollisionMatrix::LoadProjectFile(file);
  auto layer = [](const char* name) {
    const int index = engine::Layers::NameToLayer(name);
    EXPECT_GE(index, 0) << name;
    return index;
  };
  EXPECT_EQ(layer("SoccerBall"), 18);
  EXPECT_EQ(layer("Scenery"), 23);
  EXPECT_EQ(layer("Players"), 24);
  EXPECT_EQ(layer("Keeper"), 30);
  EXPECT_EQ(layer("KeeperGloves"), 31);

  const int body[] = {layer("Players"), layer("Limbs"), layer("Keeper"), layer("KeeperGloves")};
  for (int a : body) {
    for (int b : body) EXPECT_FALSE(m.Collides(a, b)) << a << " and " << b;
    EXPECT_TRUE(m.Collides(a, layer("Ground"))) << a << " stands on the ground";
  }
  // Before the first strike the ball meets the bodies (24) and not the keeper's limbs (30, 31),
  // nor ever the field players' limbs.
  EXPECT_TRUE(m.Collides(18, 24));
  EXPECT_FALSE(m.Collides(18, 30));
  EXPECT_FALSE(m.Collides(18, 31));
  EXPECT_FALSE(m.Collides(18, layer("Limbs")));
  EXPECT_TRUE(m.Collides(18, layer("Ground")));
  EXPECT_TRUE(m.Collides(18, 23));
}

}  // namespace
