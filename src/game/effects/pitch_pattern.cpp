/*
 * Lays out a flat grid of coloured tiles once, working from the corner with the lowest x and z
 * towards the highest.
 */
#include "game/effects/pitch_pattern.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace game {

void PitchPattern::OnCreate() {
  // Tile sizes that can't be divided by leave laidOut false, so nothing is marked as made.
  if (laidOut || tile.x <= 0.0f || tile.y <= 0.0f) return;
  laidOut = true;
  // Counts are rounded while tiles keep their size: a length of 63 with tiles of 5 gives 13 rows
  // covering 65.
  const int across = std::max(1, int(std::lround(area.x / tile.x)));
  const int along = std::max(1, int(std::lround(area.y / tile.y)));
  std::shared_ptr<engine::Material> materials[2];
  const glm::vec4 colors[2] = {colorA, colorB};
  for (int i = 0; i < 2; ++i) {
    materials[i] = std::make_shared<engine::Material>();
    materials[i]->name = tileName;
    materials[i]->SetColor(colors[i]);
  }
  const glm::vec2 corner = center - area * 0.5f;
  for (int j = 0; j < along; ++j) {
    for (int i = 0; i < across; ++i) {
      engine::GameObject* o = engine::GameObject::Create(tileName, &transform());
      // The half step places tile centres: by default the first is at x 0, z -27.5.
      o->transform().SetLocalPosition(
          {corner.x + tile.x * (float(i) + 0.5f), 0.0f, corner.y + tile.y * (float(j) + 0.5f)});
      auto* renderer = o->AddComponent<engine::MeshRenderer>();
      renderer->mesh = engine::Primitives::Shared(engine::PrimitiveType::Plane);
      renderer->size = {tile.x, 1.0f, tile.y};
      renderer->SetSharedMaterial(materials[(i + j) % 2]);
      renderer->isStatic = true;
    }
  }
}

}  // namespace game
