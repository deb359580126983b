/*
 * Draws one finished UiBatch with OpenGL and owns the GL objects this needs: a program, a vertex
 * array, two stream buffers and two textures. The constructor records the vertex layout once, so
 * Draw only rebinds the vertex array and refills the buffers. Draw first refreshes a texture whose
 * source has a new version, then issues the batch's commands in order, which puts later elements
 * on top. Construction and drawing both need a current GL context, so callers ask HasContext
 * first.
 */
#include "platform/ui/ui_renderer.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#else
#include <SDL.h>
#endif

#include "platform/render/gl_api.h"

#include "platform/render/gl_program.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_batch.h"

namespace engine::ui {

namespace {

// The three locations must match the attribute indices set up in the constructor. On an 800 by 600
// screen the pixel (200, 150) lands at (-0.5, 0.5) in clip space.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  // Pixels (top-left origin, y down) to clip space.
  vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Only level 0 is ever uploaded, so the minifying filter must be one without mipmaps; GL's default
// would leave the texture incomplete. The new texture stays bound and has no storage until Upload.
unsigned MakeTexture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Replaces the whole square image, so rgba must hold size * size * 4 bytes.
void Upload(unsigned texture, int size, const std::vector<uint8_t>& rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace

bool UiRenderer::HasContext() {
#ifdef __EMSCRIPTEN__
  return emscripten_webgl_get_current_context() != 0;
#else
  return SDL_GL_GetCurrentContext() != nullptr;
#endif
}

UiRenderer::UiRenderer() {
  std::string error;
  _program = CompileProgram("interface", kVertexBody, kFragmentBody, error, GlslPrecision::Medium);
  if (!_program) throw std::runtime_error(error);
  _screenLocation = glGetUniformLocation(_program, "uScreen");
  _textureLocation = glGetUniformLocation(_program, "uTexture");

  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  // The attribute pointers below capture the buffer bound to GL_ARRAY_BUFFER, and the vertex array
  // remembers its element buffer. Both empty writes therefore come after binding the vertex array
  // and before the pointers.
  _vertices.Write(GL_ARRAY_BUFFER, nullptr, 0);
  _indices.Write(GL_ELEMENT_ARRAY_BUFFER, nullptr, 0);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  _spriteTexture = MakeTexture();
  _glyphTexture = MakeTexture();
}

UiRenderer::~UiRenderer() {
  // Without a current context the objects went with it.
  if (!HasContext()) return;
  glDeleteTextures(1, &_spriteTexture);
  glDeleteTextures(1, &_glyphTexture);
  _vertices.Release();
  _indices.Release();
  glDeleteVertexArrays(1, &_vao);
  glDeleteProgram(_program);
}

int UiRenderer::Draw(const UiBatch& batch, const SpriteAtlas& sprites, const GlyphCache& glyphs, int width,
                     int height) {
  // An empty batch leaves GL state untouched and puts off pending texture uploads to a later draw.
  if (batch.indices().empty()) return 0;
  if (_spriteVersion != sprites.version()) {
    Upload(_spriteTexture, SpriteAtlas::kSize, sprites.pixels());
    _spriteVersion = sprites.version();
  }
  if (_glyphVersion != glyphs.version()) {
    Upload(_glyphTexture, GlyphCache::kSize, glyphs.pixels());
    _glyphVersion = glyphs.version();
  }

  // These three switches are put back at the end, so passes that rely on them find them unchanged.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cull = glIsEnabled(GL_CULL_FACE);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5
  // * 0.5 = 0.75, where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);

  glUseProgram(_program);
  glUniform2f(_screenLocation, float(width), float(height));
  glUniform1i(_textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_vao);
  _vertices.Write(GL_ARRAY_BUFFER, batch.vertices().data(), batch.vertices().size() * sizeof(UiVertex));
  _indices.Write(GL_ELEMENT_ARRAY_BUFFER, batch.indices().data(), batch.indices().size() * sizeof(uint32_t));
  int calls = 0;
  for (const UiDrawCommand& cmd : batch.commands()) {
    if (cmd.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, cmd.texture == UiTexture::Glyphs ? _glyphTexture : _spriteTexture);
    // With an element buffer bound, the last argument is a byte offset into it: first index 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(cmd.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine::ui
