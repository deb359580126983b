#pragma once
// Shader programs for the GL backends (the 3D renderer and the interface pass): one place that
// picks the GLSL header for the current context, compiles both stages and links them, so that a
// broken shader is reported the same way, naming the program and the stage. Needs a current GL
// context; the callers keep the program and delete it with glDeleteProgram.
#include <string>
#include <string_view>

namespace engine {

// Default precision an ES shader is given. Desktop GL ignores precision qualifiers.
enum class GlslPrecision {
  High,    // float, int and shadow samplers highp
  Medium,  // float mediump (enough for interface colours and UVs)
};

// The lines every shader source starts with: "#version 330 core" on desktop GL, "#version 300 es"
// and the default precisions on GLES 3.0. Shader bodies are written once for both.
std::string GlslHeader(GlslPrecision precision = GlslPrecision::High);

// Compiles `vertex` and `fragment` (each after GlslHeader) and links them. Returns the program,
// or 0 with `error` set to e.g. "shader 'sky': the fragment stage does not compile: <driver log>".
unsigned CompileProgram(std::string_view name, const char* vertex, const char* fragment, std::string& error,
                        GlslPrecision precision = GlslPrecision::High);

}  // namespace engine
