#pragma once
// UiRenderer: draws a UiBatch into the current framebuffer with OpenGL 3.3 core (GLSL kept valid
// for GLES 3.0): one vertex and index upload per frame into buffers that keep their storage, one draw per
// texture run, alpha blending, no depth test. Textures (sprite atlas, glyph cache) are re-uploaded when their
// version changes.
#include <cstdint>

#include "platform/render/gl_stream_buffer.h"

namespace engine::ui {

class UiBatch;
class SpriteAtlas;
class GlyphCache;

class UiRenderer {
 public:
  // True when a GL context is current on this thread (drawing is skipped otherwise).
  static bool HasContext();

  UiRenderer();  // compiles the shaders; throws std::runtime_error with the compiler's log
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Returns the number of draw calls issued.
  int Draw(const UiBatch& batch, const SpriteAtlas& sprites, const GlyphCache& glyphs, int width, int height);

 private:
  unsigned _program = 0, _vao = 0;
  StreamBuffer _vertices, _indices;
  unsigned _spriteTexture = 0, _glyphTexture = 0;
  uint32_t _spriteVersion = 0, _glyphVersion = 0;
  int _screenLocation = -1, _textureLocation = -1;
};

}  // namespace engine::ui
