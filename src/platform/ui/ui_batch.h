#pragma once
// UiBatch: the geometry of one frame of every canvas, in drawing order: vertices in screen pixels
// with texture coordinates and colours, triangles as indices, and one command per run of triangles
// that use the same texture. Built on the CPU (no GL needed), drawn by the renderer in one pass.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

struct UiVertex {
  glm::vec2 position;  // screen pixels, y down
  glm::vec2 uv;
  glm::vec4 color;
};

enum class UiTexture : uint8_t { Sprites, Glyphs };

struct UiDrawCommand {
  UiTexture texture;
  uint32_t firstIndex;
  uint32_t indexCount;
};

class UiBatch {
 public:
  void Clear();
  // Starts geometry of the given texture (a new command when the texture changes).
  void Use(UiTexture texture);
  uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // p0..p3 clockwise from the top-left corner, with their uvs.
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);

  const std::vector<UiVertex>& vertices() const { return _vertices; }
  const std::vector<uint32_t>& indices() const { return _indices; }
  const std::vector<UiDrawCommand>& commands() const { return _commands; }
  size_t triangleCount() const { return _indices.size() / 3; }

 private:
  std::vector<UiVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<UiDrawCommand> _commands;
};

}  // namespace engine::ui
