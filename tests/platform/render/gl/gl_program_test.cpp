// The shared shader program helper against a real GL context: both header variants compile, and a
// broken program is reported with its name and the stage that failed.
//
// Needs a GL window (scripts/test.sh provides Xvfb); without one the tests are skipped, saying why.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/gl_program.h"

namespace {

using engine::CompileProgram;
using engine::GlslPrecision;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
out vec3 vColor;
void main() {
  vColor = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

struct Profile {
  int profile, major, minor;
  const char* name;
};
constexpr Profile kDesktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "GL 3.3 core"};
constexpr Profile kEs{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "GLES 3.0"};

// A hidden window with a current context of the given profile, if the driver offers one.
class GlContext {
 public:
  explicit GlContext(const Profile& p) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
    _window = SDL_CreateWindow("gl_program_test", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window) _context = SDL_GL_CreateContext(_window);
  }
  ~GlContext() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
  }
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;
  explicit operator bool() const { return _context != nullptr; }

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
};

class GlProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    _video = true;
  }
  void TearDown() override {
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

 private:
  bool _video = false;
};

// Each profile the driver offers gets its own header (ES with default precisions) and compiles.
TEST_F(GlProgramTest, BothPrecisionHeadersCompileAndLinkOnEachProfile) {
  int tried = 0;
  for (const Profile& profile : {kDesktop, kEs}) {
    GlContext context(profile);
    if (!context) continue;
    ++tried;
    EXPECT_EQ(engine::GlslHeader(GlslPrecision::High)
                  .rfind(profile.profile == kEs.profile ? "#version 300 es\n" : "#version 330 core\n", 0),
              0u)
        << profile.name;
    for (GlslPrecision precision : {GlslPrecision::High, GlslPrecision::Medium}) {
      std::string error;
      unsigned program = CompileProgram("plain", kVertex, kFragment, error, precision);
      EXPECT_NE(program, 0u) << profile.name << ": " << error;
      EXPECT_EQ(error, "");
      glDeleteProgram(program);
    }
  }
  if (tried == 0) GTEST_SKIP() << "no GL 3.3 or GLES 3.0 context: " << SDL_GetError();
}

struct BrokenCase {
  const char* vertex;
  const char* fragment;
  const char* expectedPrefix;
};

class GlProgramErrorTest : public GlProgramTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(GlProgramErrorTest, NamesTheProgramAndTheStage) {
  GlContext desktop(kDesktop);
  std::optional<GlContext> es;
  if (!desktop) es.emplace(kEs);
  if (!desktop && !*es) GTEST_SKIP() << "no GL 3.3 or GLES 3.0 context: " << SDL_GetError();
  std::string error;
  EXPECT_EQ(CompileProgram("broken", GetParam().vertex, GetParam().fragment, error), 0u);
  EXPECT_EQ(error.rfind(GetParam().expectedPrefix, 0), 0u) << error;
}

// A fragment stage without main compiles on its own; only linking finds it missing.
constexpr const char* kFragmentWithoutMain = R"(
out vec4 fragColor;
void Shade() { fragColor = vec4(1.0); }
)";

INSTANTIATE_TEST_SUITE_P(
    Cases, GlProgramErrorTest,
    testing::Values(BrokenCase{"void main() { gl_Position = undefinedName; }", kFragment,
                               "shader 'broken': the vertex stage does not compile: "},
                    BrokenCase{kVertex, "out vec4 fragColor;\nvoid main() { fragColor = 1.0 +; }",
                               "shader 'broken': the fragment stage does not compile: "},
                    BrokenCase{kVertex, kFragmentWithoutMain, "shader 'broken': the stages do not link: "}));

}  // namespace
