// The windowed backend: an SDL2 window with an OpenGL 3.3 core context (GLES 3.0 when the desktop
// profile is not available), the renderer attached to it, and the real-time main loop.
//
// Per frame: SDL events go to the input system; engine::Screen is set from the drawable size (so
// high-DPI displays and resizes are followed); Engine::Step runs the whole frame with the measured
// frame time, its render phase drawing into the default framebuffer (3D first, then the interface);
// the screenshot, when asked for, is read back before the buffers are swapped.
//
// Pacing: vsync by default; with --no-vsync the loop sleeps to Application::targetFrameRate when it
// is set. Runs with --screenshot (or --fixed-step) step with the fixed --frame-time so that the image repeats
// exactly;
// --screenshot without --frames renders one frame.
//
// --frame-stats prints the frame times per screen state when the run ends (frame_stats.h).
//
// Exit codes: 0 done, 1 an error in the game or the screenshot, 3 no display, or no window or GL
// context could be made: callers such as the screenshot test treat 3 as "cannot run here".
#include <SDL.h>
#include "platform/render/gl_api.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/alloc_report.h"
#include "platform/app/backend.h"
#include "platform/app/command_line.h"
#include "platform/app/frame_stats.h"
#include "platform/app/run_header.h"
#include "platform/app/sdl/sdl_input.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quiet_stderr.h"
#include "platform/core/screen.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"

namespace engine {
namespace {

constexpr int kNoDisplay = 3;

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// SDL falls back to drivers that draw nowhere when there is no display; a window there would run
// unseen. They count as a display only when asked for by name (SDL_VIDEODRIVER).
bool HasVisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  const std::string name = driver;
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

// On success `graphics` names the context: profile, renderer and version.
bool CreateContext(Window& w, const AppOptions& options, const std::string& title, std::string& graphics,
                   std::string& error) {
  struct Profile {
    int profile, major, minor;
    const char* name;
  };
  const Profile profiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
                              {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"}};
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  for (const Profile& p : profiles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    w.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!w.window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context) {
      graphics = std::string(p.name) + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                 reinterpret_cast<const char*>(glGetString(GL_VERSION));
      return true;
    }
    error = std::string("cannot create an ") + p.name + " context: " + SDL_GetError();
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
  }
  return false;
}

void UpdateScreen(SDL_Window* window, float& sx, float& sy, int& dw, int& dh) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  sx = ww > 0 ? float(dw) / float(ww) : 1.0f;
  sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
  Screen::Set(dw, dh, sx);
}

}  // namespace

int RunWindowed(Engine& engine, const AppOptions& options, const AppIdentity& app) {
  const char* name = app.name.c_str();
  // The game reads only the primary pointer: touches come as finger events, and mouse clicks must
  // not be turned into extra touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  int videoStatus = 0;
  {
    // Probing for a display, the system libraries print their own warnings (such as Wayland's about
    // XDG_RUNTIME_DIR) that read as failures; the message below says what matters.
    QuietStderr quiet;
    videoStatus = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (videoStatus != 0) {
    WriteRunHeader(app, options.seed, "none (no video system)");
    std::fprintf(stderr, "%s: cannot start the video system: %s\n", name, SDL_GetError());
    return kNoDisplay;
  }
  if (!HasVisibleDisplay()) {
    WriteRunHeader(app, options.seed, "none (no display)");
    std::fprintf(
        stderr,
        "%s: there is no display to open a window on (no X or Wayland). Run with --headless, "
        "or under a display (for example xvfb-run); SDL_VIDEODRIVER=offscreen renders without one.\n",
        name);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return kNoDisplay;
  }
  Window w;
  std::string graphics, error;
  if (!CreateContext(w, options, app.title, graphics, error)) {
    WriteRunHeader(app, options.seed, "none (" + error + ")");
    std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return kNoDisplay;
  }
  WriteRunHeader(app, options.seed, graphics);
  SDL_GL_MakeCurrent(w.window, w.context);
  const bool screenshot = !options.screenshot.empty();
  // Screenshots do not wait for the display: they use a fixed frame time anyway.
  SDL_GL_SetSwapInterval(options.vsync && !screenshot ? 1 : 0);

  RenderSystem& renderer = RenderSystem::Get();
  if (!renderer.AttachGpu(error)) {
    std::fprintf(stderr, "%s: the renderer cannot use this GL context: %s\n", name, error.c_str());
    return kNoDisplay;
  }
  // The command line's quality holds for this run; without one, the one the game set (its saved
  // setting) or auto.
  renderer.SetQuality(options.quality.empty() ? renderer.askedQuality()
                                              : ParseRenderQuality(options.quality));
  Debug::Log(std::string("Render quality: ") + std::string(RenderQualityName(renderer.quality())) +
             (renderer.askedQuality() == RenderQuality::Auto ? " (auto)" : ""));
  InputSystem& input = InputSystem::Get();
  if (!options.inputScript.empty()) {
    try {
      input.SetScript(InputScript::Load(options.inputScript));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name, e.what());
      renderer.DetachGpu();
      return 1;
    }
  }
  SdlInput sdlInput(input);
  std::unique_ptr<AllocationReport> report;
  try {
    if (!options.allocReport.empty()) report = std::make_unique<AllocationReport>(options.allocReport);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    renderer.DetachGpu();
    return 1;
  }

  const int frames = screenshot && options.frames < 0 ? 1 : options.frames;
  float sx = 1, sy = 1;
  int dw = options.width, dh = options.height;
  int exitCode = 0;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double elapsed = 0.0;
  std::unique_ptr<FrameStats> stats;
  if (options.frameStats) stats = std::make_unique<FrameStats>();
  for (int frame = 0;; ++frame) {
    if (frames >= 0 && frame >= frames) break;
    if (options.seconds >= 0.0f && elapsed + 1e-9 >= options.seconds) break;
    if (Application::quitRequested()) break;
    const auto frameStart = Clock::now();

    UpdateScreen(w.window, sx, sy, dw, dh);
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      sdlInput.Handle(&event, sx, sy, dw, dh);
    }
    if (quit) break;

    auto now = Clock::now();
    float measured = std::chrono::duration<float>(now - last).count();
    last = now;
    float dt =
        screenshot || options.fixedStep ? options.frameTime : (frame == 0 ? options.frameTime : measured);
    SDL_GL_MakeCurrent(w.window, w.context);
    engine.Step(dt);
    elapsed += dt;

    if (screenshot && frame == frames - 1) {
      try {
        WritePng(options.screenshot, dw, dh, CaptureScreenPixels(dw, dh));
        Debug::Log("screenshot written to " + options.screenshot);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        exitCode = 1;
      }
    }
    SDL_GL_SwapWindow(w.window);
    if (report) report->FrameEnded(frame + 1);

    // Without vsync, sleep to the target frame rate (the real loop; tests use the headless one).
    int target = Application::targetFrameRate();
    if (!screenshot && (!options.vsync || SDL_GL_GetSwapInterval() == 0) && target > 0) {
      auto frameEnd =
          now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(frameEnd);
    }
    if (stats)
      stats->Add(Application::screenState(), std::chrono::duration<double>(Clock::now() - frameStart).count(),
                 renderer.frameDrawCalls());
  }
  if (stats) std::fputs(stats->Report().c_str(), stdout);
  renderer.DetachGpu();  // frees GL objects while the context is current
  return exitCode;
}

}  // namespace engine
