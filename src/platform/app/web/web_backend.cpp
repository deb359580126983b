// The browser's windowed backend: the page's canvas (#canvas) with a WebGL2 context, the renderer
// attached to it, and the browser's per-frame callback in place of a blocking loop (main returns
// to the browser, which calls one frame per display refresh).
//
// Per frame: the canvas's drawing buffer follows its size on the page times the device pixel ratio
// (a phone's full resolution, portrait or landscape, following rotations); engine::Screen is set
// from it; Engine::Step runs the frame with the measured frame time, drawing into the canvas.
//
// Input: the first finger down is the primary pointer until it lifts (further fingers are ignored);
// the mouse serves when no finger is down; keys go to the input system by name ("Escape", and the
// phone's back key, map to Escape). The page losing focus or being hidden is reported as focus
// lost; browsers stop calling frames while a page is hidden, and the first frame after it steps
// with the fixed frame time rather than the time spent away. With --fixed-step every frame does
// (a slow machine then plays the game slowly instead of in big steps: the browser test).
//
// Exit codes (through the page's error text, since main has returned): 3 when WebGL2 is missing.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/app/backend.h"
#include "platform/app/command_line.h"
#include "platform/app/run_header.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/persistent_files.h"
#include "platform/core/screen.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/render/gl_api.h"
#include "platform/render/render_system.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kNoDisplay = 3;

struct Page {
  Engine* engine = nullptr;
  AppOptions options;
  InputSystem* input = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int width = 0, height = 0;
  double dpr = 1.0;
  long finger = -1;  // the identifier of the primary touch, -1 when none
  bool mouseHeld = false;
  bool wasAway = false;  // hidden or unfocused since the last frame
  double last = 0.0;
  int frame = 0;
  double elapsed = 0.0;
};

// Shows a message in the page's error box (index.html) and on the console.
void ShowError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  EM_ASM(
      {
        if (Module.showError) Module.showError(UTF8ToString($0));
      },
      message.c_str());
}

KeyCode MapKey(const char* key) {
  if (std::strlen(key) == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return KeyCode(int(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return KeyCode(int(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return KeyCode(int(KeyCode::Alpha0) + (c - '0'));
    if (c == ' ') return KeyCode::Space;
  }
  struct Named {
    const char* name;
    KeyCode code;
  };
  static constexpr Named kNames[] = {
      {"Escape", KeyCode::Escape},       {"GoBack", KeyCode::Escape},
      {"BrowserBack", KeyCode::Escape},  {"Enter", KeyCode::Return},
      {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
      {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
      {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow},
  };
  for (const Named& n : kNames)
    if (std::strcmp(key, n.name) == 0) return n.code;
  return KeyCode::None;
}

glm::vec2 Pixels(const Page& page, long cssX, long cssY) {
  return {float(double(cssX) * page.dpr), float(double(cssY) * page.dpr)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  Page& page = *static_cast<Page*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 p = Pixels(page, t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (page.finger >= 0) continue;  // a second finger is not a second pointer
      page.finger = t.identifier;
      page.input->Push(InputEvent::Down(p));
    } else if (t.identifier == page.finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        page.input->Push(InputEvent::Move(p));
      } else {
        page.finger = -1;
        page.input->Push(InputEvent::Up(p));
      }
    }
  }
  return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  Page& page = *static_cast<Page*>(user);
  if (page.finger >= 0) return EM_TRUE;
  const glm::vec2 p = Pixels(page, e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    page.input->Push(InputEvent::Move(p));
  } else if (e->button == 0) {
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down == page.mouseHeld) return EM_TRUE;
    page.mouseHeld = down;
    page.input->Push(down ? InputEvent::Down(p) : InputEvent::Up(p));
  }
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  Page& page = *static_cast<Page*>(user);
  const KeyCode k = MapKey(e->key);
  if (k == KeyCode::None) return EM_FALSE;  // the browser's own keys keep working
  if (e->repeat) return EM_TRUE;
  page.input->Push(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::KeyPress(k) : InputEvent::KeyRelease(k));
  return EM_TRUE;
}

void LoseFocus(Page& page) {
  page.input->LoseFocus();
  page.finger = -1;
  page.mouseHeld = false;
  page.wasAway = true;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  if (e->hidden) LoseFocus(*static_cast<Page*>(user));
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  LoseFocus(*static_cast<Page*>(user));
  return EM_FALSE;
}

// The drawing buffer at the canvas's size on the page × the device pixel ratio.
void FollowCanvasSize(Page& page) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  page.dpr = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, int(std::lround(cssW * page.dpr)));
  const int h = std::max(1, int(std::lround(cssH * page.dpr)));
  if (w != page.width || h != page.height) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    page.width = w;
    page.height = h;
  }
  Screen::Set(w, h, float(page.dpr));
}

void Stop(Page& page) {
  emscripten_cancel_main_loop();
  RenderSystem::Get().DetachGpu();
  Debug::Log("the game has stopped after " + std::to_string(page.frame) + " frames");
  EM_ASM(
      {
        if (Module.onGameStopped) Module.onGameStopped($0);
      },
      page.frame);
}

void Frame(void* user) {
  Page& page = *static_cast<Page*>(user);
  const AppOptions& o = page.options;
  if ((o.frames >= 0 && page.frame >= o.frames) || (o.seconds >= 0.0f && page.elapsed + 1e-9 >= o.seconds) ||
      Application::quitRequested()) {
    Stop(page);
    return;
  }
  FollowCanvasSize(page);
  PersistentFiles::DeliverResults();
  const double now = emscripten_get_now() / 1000.0;
  float dt = float(now - page.last);
  page.last = now;
  if (page.frame == 0 || page.wasAway || o.fixedStep) dt = o.frameTime;
  page.wasAway = false;
  emscripten_webgl_make_context_current(page.context);
  page.engine->Step(dt);
  page.elapsed += dt;
  ++page.frame;
}

bool CreateContext(Page& page, std::string& graphics) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;  // the renderer resolves its own multisampled target
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  page.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (page.context <= 0) return false;
  emscripten_webgl_make_context_current(page.context);
  graphics = std::string("WebGL2, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return true;
}

}  // namespace

int RunWindowed(Engine& engine, const AppOptions& options, const AppIdentity& app) {
  // Lives for the whole page: the browser calls Frame with it after this function has returned.
  static Page page;
  page.engine = &engine;
  page.options = options;
  page.input = &InputSystem::Get();
  std::string graphics;
  if (!CreateContext(page, graphics)) {
    WriteRunHeader(app, options.seed, "none (no WebGL2)");
    ShowError(app.title +
              " needs WebGL2, which this browser does not offer (or has switched off). Try an up-to-date "
              "browser, or turn on hardware acceleration.");
    return kNoDisplay;
  }
  WriteRunHeader(app, options.seed, graphics);
  std::string error;
  if (!RenderSystem::Get().AttachGpu(error)) {
    ShowError("The renderer cannot use this browser's WebGL2: " + error);
    return kNoDisplay;
  }
  if (!options.inputScript.empty()) {
    try {
      page.input->SetScript(InputScript::Load(options.inputScript));
    } catch (const std::exception& e) {
      ShowError(e.what());
      return 1;
    }
  }
  emscripten_set_touchstart_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &page, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, &page, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, &page, EM_TRUE, OnMouse);
  // A release outside the canvas still ends the press.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(&page, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &page, EM_TRUE, OnBlur);

  FollowCanvasSize(page);
  page.last = emscripten_get_now() / 1000.0;
  EM_ASM({
    if (Module.onGameStarted) Module.onGameStarted();
  });
  // 0: at the display's rate (requestAnimationFrame); true: main does not go on past this call.
  emscripten_set_main_loop_arg(Frame, &page, 0, EM_TRUE);
  return 0;
}

}  // namespace engine
