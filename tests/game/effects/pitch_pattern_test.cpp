// The pitch's grass: tiles in two alternating colours over the area, as stripes, lanes or checks,
// laid out once (a copy of a laid-out pitch does not add a second set).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/effects/effects_components.h"
#include "game/effects/pitch_pattern.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

struct Tile {
  float x, z;  // the tile's middle
  int color;   // 0: colorA, 1: colorB
};

std::vector<Tile> TilesOf(engine::GameObject& ground, const game::PitchPattern& p) {
  std::vector<Tile> tiles;
  for (int i = 0; i < ground.transform().childCount(); ++i) {
    engine::Transform* t = ground.transform().GetChild(i);
    auto* r = t->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(t->gameObject().name, p.tileName);
    EXPECT_EQ(r->size, glm::vec3(p.tile.x, 1.0f, p.tile.y));
    tiles.push_back(
        {t->localPosition().x, t->localPosition().z, r->drawnMaterial().color() == p.colorA ? 0 : 1});
  }
  return tiles;
}

TEST_F(EngineTest, APitchPatternLaysStripesLanesOrChecksInAlternatingColours) {
  struct Case {
    const char* name;
    glm::vec2 tile;
    std::vector<Tile> expected;  // from the lowest x and z, x first
  };
  // An area 20 wide and 10 long centred on (0, 5).
  const Case cases[] = {
      {"stripes", {20, 5}, {{0, 2.5f, 0}, {0, 7.5f, 1}}},
      {"lanes", {10, 10}, {{-5, 5, 0}, {5, 5, 1}}},
      {"checks", {10, 5}, {{-5, 2.5f, 0}, {5, 2.5f, 1}, {-5, 7.5f, 1}, {5, 7.5f, 0}}},
  };
  engine::RegisterRenderComponents(engine().registry());
  game::RegisterEffectsComponents(engine().registry());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* ground = engine::GameObject::Create(std::string("Ground ") + c.name);
    ground->SetActive(false);
    auto* pattern = ground->AddComponent<game::PitchPattern>();
    pattern->center = {0, 5};
    pattern->area = {20, 10};
    pattern->tile = c.tile;
    pattern->colorA = {0.3f, 0.6f, 0.2f, 1};
    pattern->colorB = {0.2f, 0.5f, 0.1f, 1};
    pattern->tileName = "Stripe";
    ground->SetActive(true);
    const std::vector<Tile> tiles = TilesOf(*ground, *pattern);
    ASSERT_EQ(tiles.size(), c.expected.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_FLOAT_EQ(tiles[i].x, c.expected[i].x) << i;
      EXPECT_FLOAT_EQ(tiles[i].z, c.expected[i].z) << i;
      EXPECT_EQ(tiles[i].color, c.expected[i].color) << i;
    }
    // Tiles of one colour draw with one material.
    auto material = [&](int i) {
      return ground->transform()
          .GetChild(i)
          ->gameObject()
          .GetComponent<engine::MeshRenderer>()
          ->sharedMaterial();
    };
    if (tiles.size() == 4) {
      EXPECT_EQ(material(1), material(2));
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(*ground);
    EXPECT_EQ(copy->transform().childCount(), int(tiles.size())) << "the copy has one set of tiles";
  }
}

}  // namespace
