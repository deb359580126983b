/*
 * Tests flocking from its parts up to whole frames: tint, single behaviours, a flock step,
 * creation of agents from a template, the neighbour search and the loading of behaviour assets.
 * Most flock tests place agents by hand through MakeFlock, then call CalculateMove or Step
 * directly, so no frame has to run and the numbers stay exact. A behaviour turns an agent and its
 * neighbours into a wanted move; the flock scales, caps and applies it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/effects/effects_components.h"
#include "game/effects/flock.h"
#include "game/effects/flock_agent.h"
#include "game/effects/flock_behavior.h"
#include "game/effects/neighbour_grid.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// A behaviour that always answers the same vector.
class Constant : public game::FlockBehavior {
 public:
  explicit Constant(glm::vec3 v) : value(v) {}
  glm::vec3 value;
  glm::vec3 CalculateMove(const game::FlockAgent&, game::FlockContext, const game::Flock&) const override {
    return value;
  }
};

class FlockTest : public EngineTest {
 protected:
  // A flock whose agents stand where the test puts them (no template: agents are made directly).
  game::Flock& MakeFlock(const std::vector<glm::vec3>& positions) {
    // The agents become children of the flock's object and are entered in its list by hand, in the
    // order of the positions, so agents[i] stands at positions[i].
    engine::GameObject* root = engine::GameObject::Create("Flock");
    flock = root->AddComponent<game::Flock>();
    for (size_t i = 0; i < positions.size(); ++i) {
      engine::GameObject* a = engine::GameObject::Create("Agent" + std::to_string(i), &root->transform());
      a->transform().SetPosition(positions[i]);
      flock->agents.push_back(a->AddComponent<game::FlockAgent>());
    }
    // With a starting count of zero the flock has no agents of its own to add to those placed
    // here.
    flock->startingCount = 0;
    // The squared radii and speeds are derived values. No frame runs before the tests use them, so
    // they are worked out here.
    flock->UpdateSquares();
    return *flock;
  }
  game::Flock* flock = nullptr;
};

TEST(FlockTint, WhiteAloneHalfAtThreeRedFromSix) {
  EXPECT_EQ(game::CrowdingTint(0), glm::vec4(1, 1, 1, 1));
  // Green and blue fall by a sixth for each neighbour: 1 - 3 / 6 = 0.5. Past six the tint stays
  // red instead of going negative.
  EXPECT_EQ(game::CrowdingTint(3), glm::vec4(1, 0.5f, 0.5f, 1));
  EXPECT_EQ(game::CrowdingTint(6), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(game::CrowdingTint(40), glm::vec4(1, 0, 0, 1));
}

TEST_F(FlockTest, CompositeCapsEachPartAtItsWeight) {
  game::Flock& f = MakeFlock({{0, 0, 0}});
  game::CompositeBehavior composite;
  composite.behaviors = {std::make_shared<Constant>(glm::vec3(3, 0, 0)),
                         std::make_shared<Constant>(glm::vec3(0, 0.5f, 0))};
  // A part is multiplied by its weight and then cut to that length. (3, 0, 0) at weight 1 is 3
  // long and is cut to 1; (0, 0.5, 0) at weight 2 becomes 1 long, under its cap of 2, and stays.
  composite.weights = {1, 2};
  glm::vec3 move = composite.CalculateMove(*f.agents[0], {}, f);
  EXPECT_NEAR(move.x, 1.0f, 1e-6f);
  EXPECT_NEAR(move.y, 1.0f, 1e-6f);
  EXPECT_NEAR(move.z, 0.0f, 1e-6f);
}

TEST_F(FlockTest, CompositeWithMismatchedArraysLogsAndLeavesAgentsStill) {
  game::Flock& f = MakeFlock({{0, 0, 0}, {3, 0, 0}});
  auto composite = std::make_shared<game::CompositeBehavior>();
  composite->name = "Mixed";
  composite->behaviors = {std::make_shared<Constant>(glm::vec3(1, 1, 0))};
  // Two weights for one behaviour: the composite answers with no move instead of using the part
  // that has a weight. The message joins the text and the asset's name without a space.
  composite->weights = {1, 2};
  f.behavior = composite;
  f.Step(kFrame);
  EXPECT_EQ(f.agents[0]->transform().position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(f.agents[1]->transform().position(), glm::vec3(3, 0, 0));
  ASSERT_FALSE(log().Errors().empty());
  EXPECT_EQ(log().Errors().front(), "Data mismatchMixed");
}

TEST_F(FlockTest, AvoidanceRadiusFromDefaults) {
  // Neighbour radius 1.5 and multiplier 0.5: squared avoidance radius 0.5625.
  game::Flock& f = MakeFlock({{0, 0, 0}, {0.7f, 0, 0}, {0, 0.8f, 0}});
  EXPECT_FLOAT_EQ(f.SquareAvoidanceRadius(), 0.5625f);
  game::AvoidanceBehaviour avoid;
  // The neighbours come from this list, not from a search. Their squared distances are 0.49 and
  // 0.64, on either side of 0.5625. The avoided one pushes by own position minus its position,
  // (-0.7, 0, 0); averaging over both entries would give -0.35.
  std::vector<game::AgentPlacement> context = {{{0.7f, 0, 0}, {0, 0, 1}}, {{0, 0.8f, 0}, {0, 0, 1}}};
  glm::vec3 move = avoid.CalculateMove(*f.agents[0], context, f);
  // Only the neighbour 0.7 away is avoided.
  EXPECT_NEAR(move.x, -0.7f, 1e-6f);
  EXPECT_NEAR(move.y, 0.0f, 1e-6f);
}

TEST_F(FlockTest, StepMovesAgentsInTheVerticalPlaneCappedAtMaxSpeed) {
  game::Flock& f = MakeFlock({{0, 0, 0}});
  f.behavior = std::make_shared<Constant>(glm::vec3(10, 0, 7));
  f.Step(0.5f);
  // (10, 0, 7) x driveFactor 10 is capped at maxSpeed 5; only its x and y move the agent.
  glm::vec3 expected = glm::normalize(glm::vec3(10, 0, 7)) * 5.0f * 0.5f;
  glm::vec3 p = f.agents[0]->transform().position();
  // The cap is applied before z is dropped: 10 / 12.207 * 5 * 0.5 is about 2.05. Dropping z first
  // would give 2.5.
  EXPECT_NEAR(p.x, expected.x, 1e-5f);
  EXPECT_NEAR(p.y, 0.0f, 1e-6f);
  EXPECT_NEAR(p.z, 0.0f, 1e-6f);
  glm::vec3 up = f.agents[0]->transform().up();
  // The agent turns its up axis, not its forward axis, to the direction it moves in.
  EXPECT_NEAR(up.x, 1.0f, 1e-5f);
}

TEST_F(FlockTest, FirstFrameCopiesTheTemplateIntoNamedAgents) {
  std::string path = WriteAsset("Templates/Agent.json",
                                R"({"object": {"name": "Agent", "components": [{"type": "FlockAgent"}]}})");
  // The template names FlockAgent by its type, so the registry must know that name before the
  // template is loaded and copied.
  game::RegisterEffectsComponents(engine().registry());
  engine::GameObject* root = engine::GameObject::Create("Flock");
  auto* f = root->AddComponent<game::Flock>();
  f->agentPrefab = engine::Prefab::Load(path);
  f->startingCount = 20;
  // A zero move keeps the agents where they were created, so the loop below sees their starting
  // places: on the ground plane, within a circle that grows with the starting count.
  f->behavior = std::make_shared<Constant>(glm::vec3(0));
  Frames(1);
  ASSERT_EQ(f->agents.size(), 20u);
  EXPECT_EQ(f->agents[0]->gameObject().name, "Agent0");
  EXPECT_EQ(f->agents[19]->gameObject().name, "Agent19");
  for (game::FlockAgent* a : f->agents) {
    glm::vec3 p = a->transform().position();
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), 20 * game::Flock::AgentDensity + 1e-4f);
    EXPECT_EQ(a->transform().parent(), &root->transform());
  }
}

// The grid finds exactly the points a scan of all pairs finds, also after points moved a little.
TEST(NeighbourGrid, MatchesAllPairsScan) {
  std::vector<glm::vec3> points;
  uint32_t s = 12345;
  // A fixed seed gives the same points in each run. The top 24 bits divided by 2^24 give a float
  // in [0, 1) without rounding.
  auto next = [&] { return float((s = s * 1664525u + 1013904223u) >> 8) / float(1 << 24); };
  for (int i = 0; i < 300; ++i) points.emplace_back(next() * 20 - 10, next() * 20 - 10, next() * 4 - 2);
  game::NeighbourGrid grid;
  grid.Build(points, 1.5f + 0.1f);
  // A point shifts by at most 0.05 along x or y, so two points drift apart by at most 0.1 on an
  // axis, the margin added to 1.5 in Build. Larger moves would need a new Build.
  for (glm::vec3& p : points) p += glm::vec3(next() - 0.5f, next() - 0.5f, 0) * 0.1f;  // within the slack
  std::vector<int> found;
  for (int i = 0; i < int(points.size()); ++i) {
    // The search measures with the current points, leaves out index i and must replace what the
    // last query left in found. The result has to be in ascending order, since the lists are
    // compared element by element.
    grid.Query(points[size_t(i)], 1.5f, i, points, found);
    std::vector<int> expected;
    for (int j = 0; j < int(points.size()); ++j) {
      glm::vec3 d = points[size_t(j)] - points[size_t(i)];
      if (j != i && glm::dot(d, d) < 1.5f * 1.5f) expected.push_back(j);
    }
    ASSERT_EQ(found, expected) << "point " << i;
  }
}

}  // namespace

namespace {

TEST_F(EngineTest, BehaviourAssetsNameTheirTypeAndCompositesLoadTheirParts) {
  WriteAsset("Data/A.json", R"({"type": "AlignmentBehaviour"})");
  WriteAsset("Data/S.json", R"({"type": "SteeredCohesionBehavior", "agentSmoothTime": 0.25})");
  WriteAsset("Data/Mix.json", R"({"type": "CompositeBehavior", "behaviors": ["Data/A.json", "Data/S.json"],
                                 "weights": [1, 3]})");
  WriteAsset("Data/Odd.json", R"({"type": "Swirl"})");
  auto mix =
      std::dynamic_pointer_cast<const game::CompositeBehavior>(game::FlockBehavior::Load("Data/Mix.json"));
  ASSERT_NE(mix, nullptr);
  EXPECT_EQ(mix->name, "Mix");
  ASSERT_EQ(mix->behaviors.size(), 2u);
  EXPECT_EQ(mix->weights, (std::vector<float>{1, 3}));
  auto steered = std::dynamic_pointer_cast<const game::SteeredCohesionBehavior>(mix->behaviors[1]);
  ASSERT_NE(steered, nullptr);
  EXPECT_EQ(steered->agentSmoothTime, 0.25f);
  // Loading the same path again gives the same object the composite holds, so a change to a shared
  // behaviour would reach each of its users.
  EXPECT_EQ(game::FlockBehavior::Load("Data/S.json"), mix->behaviors[1]);  // one shared asset
  try {
    game::FlockBehavior::Load("Data/Odd.json");
    // Reached only if Load returns. The try block is there because the message itself is checked:
    // it has to name both the file and the type.
    ADD_FAILURE() << "an unknown behaviour type loaded";
  } catch (const engine::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("Data/Odd.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Swirl"), std::string::npos) << e.what();
  }
}

}  // namespace
