#pragma once
// PitchPattern: the grass of a pitch as tiles in two colours, laid out when the object is first
// active. The area (width across x, length along z, centred on `center` of the object's x-z plane)
// is cut into tiles of `tile` size; the tile at the lowest x and z takes colorA, and the colours
// alternate from tile to tile both ways: tiles as wide as the area give stripes across the pitch,
// tiles as long as it lanes along it, smaller ones checks. Each tile is a child object named
// `tileName` with a static plane renderer (the ground never moves, so its tiles draw merged); the
// tiles of one colour share a material.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace game {

class PitchPattern : public engine::Component {
 public:
  glm::vec2 center{0.0f};        // x, z of the area's middle, in the object's space
  glm::vec2 area{40.0f, 60.0f};  // width (x) and length (z)
  glm::vec2 tile{40.0f, 5.0f};   // one tile's width and length
  glm::vec4 colorA{0.3f, 0.6f, 0.25f, 1.0f};
  glm::vec4 colorB{0.25f, 0.5f, 0.2f, 1.0f};
  std::string tileName = "Tile";
  bool laidOut = false;  // the tiles are made (a copy of a laid-out pitch copies its tiles too)

  void OnCreate() override;
};

}  // namespace game
