/*
 * Builds GL programs from shader bodies that carry no version line. CompileProgram puts the
 * context's header before both bodies, compiles them through CompileStage and links the result. A
 * failure at any stage deletes what was made so far, fills the error text and returns 0.
 */
#include "platform/render/gl_program.h"

#include "platform/render/gl_api.h"

namespace engine {
namespace {

constexpr const char* kDesktopHeader = "#version 330 core\n";
// GLSL ES gives fragment shaders no default float precision and shadow samplers none at all, so
// they are declared here. The medium header leaves the shadow sampler out, so a shader that uses
// one needs High.
constexpr const char* kEsHighHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
constexpr const char* kEsMediumHeader = "#version 300 es\nprecision mediump float;\n";

std::string Problem(std::string_view name, const char* what, const char* log) {
  return "shader '" + std::string(name) + "': " + what + ": " + log;
}

GLuint CompileStage(std::string_view name, GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Longer driver logs are cut to fit, terminator included.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = Problem(name,
                    stage == GL_VERTEX_SHADER ? "the vertex stage does not compile"
                                              : "the fragment stage does not compile",
                    log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string GlslHeader(GlslPrecision precision) {
  if (gl::IsDesktop()) return kDesktopHeader;
  return precision == GlslPrecision::High ? kEsHighHeader : kEsMediumHeader;
}

unsigned CompileProgram(std::string_view name, const char* vertex, const char* fragment, std::string& error,
                        GlslPrecision precision) {
  const std::string header = GlslHeader(precision);
  GLuint v = CompileStage(name, GL_VERTEX_SHADER, header + vertex, error);
  // CompileStage has already written the error, so it is passed on as it is.
  if (!v) return 0;
  GLuint f = CompileStage(name, GL_FRAGMENT_SHADER, header + fragment, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // The program keeps what it needs; the shader objects go once it is linked.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  // Stages that compile alone can still fail here, for example when their interfaces do not match.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = Problem(name, "the stages do not link", log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine
