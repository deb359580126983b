#pragma once
// Bounds: an axis-aligned box by centre and half size.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  void Encapsulate(glm::vec3 p);
  // The box around this one transformed by m.
  Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
