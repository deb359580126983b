// The project's layer collision matrix: read from the layer file, the world's starting matrix, and
// restored by one call after switches made during a level attempt.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/layer_collision_matrix.h"

using engine::LayerCollisionMatrix;
using engine::Physics;

namespace {

// Covers the accepted ways to name a layer: a listed name, a number, and a number written as a
// string, which a JSON key needs. "Default" works as layer 0 without being listed, and 23, 24 and
// 31 need no name.
constexpr const char* kProjectFile = R"({
  "layers": [{"index": 9, "name": "Character"}, {"index": 18, "name": "SoccerBall"},
             {"index": 10, "name": "Enemy"}],
  "ignoreCollisions": {"SoccerBall": ["Character", 23], "Enemy": ["Enemy"], "31": ["Default", "24"]}
})";

TEST(LayerMatrixFileTest, ListedPairsAreIgnoredBothWaysAndEveryOtherPairCollides) {
  const LayerCollisionMatrix m = LayerCollisionMatrix::Parse(kProjectFile, "layers.json");
  const std::pair<int, int> ignored[] = {{18, 9}, {9, 18}, {18, 23}, {23, 18}, {10, 10},
                                         {31, 0}, {0, 31}, {24, 31}, {31, 24}};
  for (auto [a, b] : ignored) EXPECT_FALSE(m.Collides(a, b)) << a << "-" << b;
  int colliding = 0;
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) colliding += m.Collides(a, b);
  // Four pairs of different layers count twice in the 32 by 32 walk and Enemy with itself counts
  // once, so 4 * 2 + 1 = 9 cells are off.
  EXPECT_EQ(colliding, 32 * 32 - 9);
  // No member: everything collides.
  EXPECT_EQ(LayerCollisionMatrix::Parse(R"({"layers": []})", "layers.json"), LayerCollisionMatrix());
}

TEST(LayerMatrixFileTest, MalformedFilesNameTheFileAndTheMember) {
  // Each message is made of the file name, the path to the member, with an index for array
  // entries, and the problem. When the text is not JSON at all there is no member to point at, and
  // "(file)" takes its place.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{", "layers.json: (file): not valid JSON"},
      {R"({"ignoreCollisions": ["SoccerBall"]})", "layers.json: ignoreCollisions: expected an object"},
      {R"({"ignoreCollisions": {"Goalposts": ["Default"]}})",
       "layers.json: ignoreCollisions.Goalposts: unknown layer 'Goalposts'"},
      {R"({"ignoreCollisions": {"Default": "Default"}})",
       "layers.json: ignoreCollisions.Default: expected an array"},
      {R"({"ignoreCollisions": {"Default": [32]}})",
       "layers.json: ignoreCollisions.Default[0]: layer 32 is not 0 to 31"},
      {R"({"ignoreCollisions": {"Default": [true]}})",
       "layers.json: ignoreCollisions.Default[0]: expected a layer name or number"},
      {R"({"layers": [{"index": 40, "name": "Far"}]})", "layers.json: layers[0]: index 40 is not 0 to 31"},
  };
  for (const auto& c : cases) {
    // Parse has to throw here; a matrix returned for a bad text is recorded as a failure and the
    // loop goes on to the next case.
    try {
      LayerCollisionMatrix::Parse(c.text, "layers.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(LayerMatrixFileTest, TheShippedLayerFileIsValid) {
  // SOCCER_ASSETS must be defined as a string literal, since the path is formed by joining
  // adjacent literals.
  EXPECT_NO_THROW(LayerCollisionMatrix::LoadProjectFile(SOCCER_ASSETS "/layers.json"));
}

using LayerMatrixWorldTest = physics_test::PhysicsTest;

TEST_F(LayerMatrixWorldTest, TheWorldStartsFromTheProjectMatrixAndResetRestoresIt) {
  // Written before the first Physics call of the test, because the world takes its starting matrix
  // from this file.
  WriteAsset("layers.json", kProjectFile);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(18, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(18, 0));

  // A strike switches layers both ways; the next attempt starts from the file again.
  Physics::IgnoreLayerCollision(18, 9, false);
  // One ignored pair is opened and one colliding pair is closed, so the reset has to undo both
  // directions. Clearing the matrix would fail the check on 18 and 9.
  Physics::IgnoreLayerCollision(18, 0, true);
  Physics::ResetLayerCollisions();
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(18, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(18, 0));

  // And the restored matrix reaches bodies already at rest: the ball falls through the ground again.
  Ground(0, 9);
  engine::GameObject* ball = Ball({0, 2, 0}, 0.5f, 18);
  // The file ignores this pair, so it must be switched on first for the ball to come to rest at
  // all.
  Physics::IgnoreLayerCollision(18, 9, false);
  Steps(150);
  ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  Physics::ResetLayerCollisions();
  Steps(30);
  EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(LayerMatrixWorldTest, ABrokenProjectFileIsReportedAndEveryLayerCollides) {
  WriteAsset("layers.json", R"({"ignoreCollisions": {"Nowhere": [1]}})");
  // A broken file does not throw out of the query. The pair reads as colliding, and the error is
  // found in the log instead.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
  EXPECT_TRUE(log().Contains("layers.json: ignoreCollisions.Nowhere: unknown layer 'Nowhere'"));
}

}  // namespace
