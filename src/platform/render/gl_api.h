#pragma once
// The GL entry points of the renderer and the interface pass. The desktop builds reach GL 3.3 core
// or GLES 3.0 through libepoxy; the browser build draws with WebGL2 through emscripten's GLES 3.0
// headers. Only the .cpp files that issue GL calls include this header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// True for desktop GL, false for GLES and WebGL2 (whose shaders take the "300 es" header).
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// The context's version as major × 10 + minor (33 for GL 3.3, 30 for GLES 3.0 and WebGL2).
inline int Version() {
#ifdef __EMSCRIPTEN__
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major * 10 + minor;
#else
  return epoxy_gl_version();
#endif
}

}  // namespace engine::gl
