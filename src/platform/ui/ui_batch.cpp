/*
 * Collects vertices, indices and draw commands in call order. Use selects the texture, and each
 * triangle added then extends the last command.
 */
#include "platform/ui/ui_batch.h"

namespace engine::ui {

void UiBatch::Clear() {
  // clear() keeps the capacity: a steady interface allocates nothing per frame.
  _vertices.clear();
  _indices.clear();
  _commands.clear();
}

void UiBatch::Use(UiTexture texture) {
  if (!_commands.empty() && _commands.back().texture == texture) return;
  // A command without triangles is retargeted, so switching textures without drawing leaves no
  // empty command behind.
  if (!_commands.empty() && _commands.back().indexCount == 0) {
    _commands.back().texture = texture;
    return;
  }
  _commands.push_back({texture, uint32_t(_indices.size()), 0});
}

uint32_t UiBatch::AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) {
  _vertices.push_back({position, uv, color});
  // The index counts from the start of the whole batch, not of the current command.
  return uint32_t(_vertices.size() - 1);
}

void UiBatch::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Guarantees a command to count the triangle in, even if Use was never called.
  if (_commands.empty()) Use(UiTexture::Sprites);
  _indices.push_back(a);
  _indices.push_back(b);
  _indices.push_back(c);
  _commands.back().indexCount += 3;
}

void UiBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
  uint32_t a = AddVertex(min, uvMin, color);
  uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
  uint32_t c = AddVertex(max, uvMax, color);
  uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
  // Both triangles share the a-c diagonal, so a quad costs four vertices and six indices.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

}  // namespace engine::ui
