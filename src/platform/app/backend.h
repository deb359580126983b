#pragma once
// Backends run the frame loop until the frame or time limit of the options, or until the game quits.
//   headless: a fixed frame time, no window and no GL (tests, CI, scripted runs);
//   windowed: an SDL2 window with an OpenGL context, measured frame times.
namespace engine {

class Engine;
struct AppOptions;

// The engine is the current one (its systems are reached through their Get()). Returns the process
// exit code.
int RunHeadless(Engine& engine, const AppOptions& options);
int RunWindowed(Engine& engine, const AppOptions& options);

}  // namespace engine
