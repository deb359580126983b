#pragma once
// Where an executable finds its read-only assets when the command line names no folder. In order:
//   <folder of the executable>/assets            a tree unpacked or copied anywhere;
//   <folder of the executable>/../share/<name>/assets   an installed prefix (bin/ beside share/);
//   the source tree's assets folder built in     a build run where it was made.
// The first that is a folder wins, so an installed or moved game never reads the source tree.
#include <filesystem>
#include <vector>

#include "platform/app/app_identity.h"

namespace engine {

// The candidates in the order above; an empty executable path leaves out the first two.
std::vector<std::filesystem::path> AssetsRootCandidates(const AppIdentity& app,
                                                        const std::filesystem::path& executable,
                                                        const std::filesystem::path& builtIn);
// The first candidate that is a folder; the built-in path when none is (the engine then names the
// files it cannot find).
std::filesystem::path FindAssetsRoot(const AppIdentity& app, const std::filesystem::path& executable,
                                     const std::filesystem::path& builtIn);
// The same for this process: its executable (empty when the system does not say) and the engine's
// built-in assets folder.
std::filesystem::path FindAssetsRoot(const AppIdentity& app);

// The running executable's path from /proc/self/exe; empty when it cannot be read.
std::filesystem::path ExecutablePath();

}  // namespace engine
