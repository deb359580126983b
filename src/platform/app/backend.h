#pragma once
// Backends run the frame loop until the frame or time limit of the options, or until the game quits.
//   headless: a fixed frame time, no window and no GL (tests, CI, scripted runs);
//   windowed: an SDL2 window with an OpenGL context, measured frame times; in the browser build the
//             page's canvas with WebGL2, its frames called by the browser (sdl/ and web/).
// In the browser RunWindowed does not come back: it hands the frames to the browser and leaves by
// unwinding the caller's stack, so the engine must not live there.
namespace engine {

class Engine;
struct AppIdentity;
struct AppOptions;

// The engine is the current one (its systems are reached through their Get()). Errors are printed
// to standard error after the application's name; the window bears its title. Returns the process
// exit code. Each first writes the run's log header (run_header.h), naming the graphics it got, or
// none and why.
int RunHeadless(Engine& engine, const AppOptions& options, const AppIdentity& app);
int RunWindowed(Engine& engine, const AppOptions& options, const AppIdentity& app);

}  // namespace engine
