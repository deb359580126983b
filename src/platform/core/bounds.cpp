/*
 * Grows and transforms boxes stored as centre and half size.
 */
#include "platform/core/bounds.h"

#include <cmath>

#include <glm/common.hpp>

namespace engine {

void Bounds::Encapsulate(glm::vec3 p) {
  glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds out;
  out.center = glm::vec3(m * glm::vec4(center, 1.0f));
  for (int i = 0; i < 3; ++i) {
    // Absolute values keep the half sizes positive: a quarter turn about z takes extents (1, 2, 3)
    // to (2, 1, 3).
    out.extents[i] =
        std::abs(m[0][i]) * extents.x + std::abs(m[1][i]) * extents.y + std::abs(m[2][i]) * extents.z;
  }
  return out;
}

}  // namespace engine
