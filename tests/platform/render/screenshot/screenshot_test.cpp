// Runs the executable on the demo scene with a window and checks the picture it wrote: the sky, the
// ground and the primitives' colours where the camera puts them. The same scene is stepped here
// headless with the same frame time and screen size, so the camera pose (and with it every
// projected pixel) is the one the executable rendered. Then a frame of a real level, on the desktop
// GL profile and on GLES 3.0.
//
// Needs a GL window: on the display when there is one (scripts/test.sh provides Xvfb), else through
// SDL's offscreen driver (EGL). When neither gives a GL context the test is skipped, saying why.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ray.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/di/injection.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kWidth = 640, kHeight = 360, kFrames = 45;

struct Rgb {
  float r, g, b;
};

class Picture {
 public:
  Picture(std::vector<uint8_t> px, int w, int h) : _px(std::move(px)), _w(w), _h(h) {}
  // The mean colour of the 5 x 5 pixels around (x, y), top-left origin.
  Rgb At(glm::vec2 p) const {
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        int x = std::clamp(int(p.x) + dx, 0, _w - 1), y = std::clamp(int(p.y) + dy, 0, _h - 1);
        const uint8_t* q = &_px[(size_t(y) * size_t(_w) + size_t(x)) * 4];
        sum.r += q[0] / 255.0f;
        sum.g += q[1] / 255.0f;
        sum.b += q[2] / 255.0f;
        ++n;
      }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n)};
  }
  int DistinctColours() const {
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < _px.size(); i += 4 * 97)
      seen.push_back(uint32_t(_px[i]) << 16 | uint32_t(_px[i + 1]) << 8 | _px[i + 2]);
    std::sort(seen.begin(), seen.end());
    return int(std::unique(seen.begin(), seen.end()) - seen.begin());
  }

 private:
  std::vector<uint8_t> _px;
  int _w, _h;
};

std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Runs the executable with a window of kWidth x kHeight writing `png`, its output in out.txt of
// `folder`. `environment` goes in front of the command ("NAME=value "). Returns the exit status.
int RunGame(const std::filesystem::path& folder, const std::string& png, const std::string& arguments,
            const std::string& environment = "") {
  const char* display = std::getenv("DISPLAY");
  const bool haveDisplay = display && *display;
  // Every part of the command is ours: the built executable, a fresh temporary folder.
  const std::string command = std::string(haveDisplay ? "" : "SDL_VIDEODRIVER=offscreen ") + environment +
                              "'" + SOCCER_EXECUTABLE + "' " + arguments + " --width " +
                              std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
                              " --screenshot '" + png + "' --data-dir '" + (folder / "data").string() +
                              "' > '" + (folder / "out.txt").string() + "' 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True when the run found no GL window to draw in: its log's header says so. Any other failure,
// such as a shader that does not compile, fails the test instead of skipping it.
bool GotNoWindow(const std::filesystem::path& folder) {
  const std::string log = testing_support::ReadTextFile(folder / "data" / "log.txt");
  return log.substr(0, log.find('\n')).find("| GL: none") != std::string::npos;
}

std::string NoWindowReason() {
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    return std::string("the executable could not open a GL window on display ") + display;
  return "no display and no offscreen GL: set DISPLAY or run the tests through scripts/test.sh, which starts "
         "Xvfb";
}

TEST(ScreenshotTest, DemoSceneShowsSkyGroundAndPrimitivesWhereTheCameraPutsThem) {
  auto folder = testing_support::MakeTempFolder("soccer-screenshot");
  const std::string png = (folder / "demo.png").string();
  const int code = RunGame(folder, png, "--scene Scenes/Demo.scene --frames " + std::to_string(kFrames));
  if (code != 0 && GotNoWindow(folder)) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << NoWindowReason();
  }
  ASSERT_EQ(code, 0) << "soccer failed; see " << (folder / "out.txt").string();

  int w = 0, h = 0;
  std::vector<uint8_t> pixels = engine::ReadPng(png, w, h);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  Picture picture(std::move(pixels), w, h);
  EXPECT_GT(picture.DistinctColours(), 40) << "the picture is (nearly) blank";

  // The same frames here, without GL, to know where the camera was.
  engine::Screen::Set(kWidth, kHeight);
  engine::Engine::Options options;
  options.assetsRoot = SOCCER_ASSETS;
  engine::Engine e(options);
  engine::di::InstallInjection(e);
  engine::RegisterCameraComponents(e.registry());
  engine::RegisterRenderComponents(e.registry());
  e.scenes().LoadSceneNow("Scenes/Demo.scene");
  e.RunFrames(kFrames, 1.0f / 60.0f);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);

  struct Expected {
    const char* object;
    bool (*matches)(Rgb);
  };
  const Expected primitives[] = {
      {"Red Box", [](Rgb c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; }},
      {"Blue Sphere", [](Rgb c) { return c.b > 0.5f && c.r < 0.3f && c.g < 0.5f; }},
      {"Orange Cylinder", [](Rgb c) { return c.r > 0.6f && c.g > 0.2f && c.g < 0.7f && c.b < 0.2f; }},
  };
  for (const Expected& p : primitives) {
    engine::GameObject* o = engine::GameObject::Find(p.object);
    ASSERT_NE(o, nullptr) << p.object;
    glm::vec3 s = camera->WorldToScreenPoint(o->transform().position());
    ASSERT_GT(s.z, 0) << p.object << " is behind the camera";
    ASSERT_TRUE(s.x > 0 && s.x < w && s.y > 0 && s.y < h) << p.object << " is off screen";
    Rgb c = picture.At(s);
    EXPECT_TRUE(p.matches(c)) << p.object << " at " << s.x << ", " << s.y << " has colour " << Describe(c);
  }

  // Sky at the top centre (the ray there points upwards), grass at the bottom centre.
  glm::vec2 top(w * 0.5f, 3), bottom(w * 0.5f, h - 4);
  ASSERT_GT(camera->ScreenPointToRay(top).direction.y, 0.0f);
  engine::Ray down = camera->ScreenPointToRay(bottom);
  ASSERT_LT(down.direction.y, 0.0f);
  Rgb sky = picture.At(top), ground = picture.At(bottom);
  EXPECT_TRUE(sky.b > sky.r && sky.b > 0.6f) << "sky " << Describe(sky);
  EXPECT_TRUE(ground.g > ground.r + 0.1f && ground.g > ground.b + 0.1f) << "ground " << Describe(ground);
  engine::Screen::Set(1280, 720);
  std::filesystem::remove_all(folder);
}

// A frame of the first level as a player sees it, on the desktop profile and on GLES 3.0, the
// profile of phones and browsers. Mesa's version override caps desktop GL below 3.3, so the game
// takes its GLES 3.0 fallback as it would there. Every shader the level draws with must compile and
// link on both: the run logs no error, its log names the profile, and the picture shows the pitch.
TEST(ScreenshotTest, ALevelFrameRendersOnTheDesktopProfileAndOnGles30) {
  struct Profile {
    const char* name;
    const char* environment;
    const char* header;  // what the log's header says of the context
  };
  const Profile profiles[] = {
      {"desktop", "", "GL: OpenGL 3.3 core, "},
      {"GLES 3.0", "MESA_GL_VERSION_OVERRIDE=3.0 MESA_GLES_VERSION_OVERRIDE=3.0 ", "GL: OpenGL ES 3.0, "},
  };
  for (const Profile& profile : profiles) {
    SCOPED_TRACE(profile.name);
    auto folder = testing_support::MakeTempFolder("soccer-level-screenshot");
    const std::string png = (folder / "level.png").string();
    const int code = RunGame(
        folder, png, "--stage 1 --level 1 --autostart --frames 30 --frame-time 0.05 --log --fail-on-error",
        profile.environment);
    const std::string out = testing_support::ReadTextFile(folder / "out.txt");
    if (code != 0 && GotNoWindow(folder)) {
      std::filesystem::remove_all(folder);
      GTEST_SKIP() << NoWindowReason();
    }
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find(profile.header), std::string::npos) << out;
    EXPECT_NE(out.find("Active scene: Level_1_1"), std::string::npos) << out;

    int w = 0, h = 0;
    std::vector<uint8_t> pixels = engine::ReadPng(png, w, h);
    Picture picture(std::move(pixels), w, h);
    ASSERT_EQ(w, kWidth);
    EXPECT_GT(picture.DistinctColours(), 40) << "the picture is (nearly) blank";
    // The camera looks down the pitch from behind the player: grass fills the bottom of the frame.
    Rgb grass = picture.At({w * 0.5f, h - 4.0f});
    EXPECT_TRUE(grass.g > grass.r + 0.1f && grass.g > grass.b + 0.1f) << "bottom centre " << Describe(grass);
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
