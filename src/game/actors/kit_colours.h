#pragma once
// KitColours: the colours one character model wears, by role. It sits on the model's root (or on
// a skin object above it); every BodyPart below takes its colour from the nearest one.
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace game {

struct KitPalette {
  glm::vec4 shirt{0.85f, 0.1f, 0.1f, 1.0f};
  glm::vec4 shorts{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 socks{0.85f, 0.1f, 0.1f, 1.0f};
  glm::vec4 boots{0.08f, 0.08f, 0.08f, 1.0f};
  glm::vec4 skin{0.87f, 0.68f, 0.55f, 1.0f};
  glm::vec4 hair{0.2f, 0.13f, 0.07f, 1.0f};
  glm::vec4 gloves{0.95f, 0.85f, 0.15f, 1.0f};
  glm::vec4 eyes{0.06f, 0.05f, 0.05f, 1.0f};

  // The colour of a role ("shirt", "shorts", "socks", "boots", "skin", "hair", "gloves", "eyes");
  // magenta for an unknown role, so that a typo shows.
  glm::vec4 Colour(std::string_view role) const;
};

class KitColours : public engine::Component, public KitPalette {};

}  // namespace game
