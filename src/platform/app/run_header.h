#pragma once
// The first line of a run's log, written by the backend once it knows the graphics it runs on:
//   === soccer 0.1.0 | 2026-12-25 11:50:02 UTC | seed 1 | GL: OpenGL 3.3 core, llvmpipe ..., 4.5 ...
// so that runs appended to one log file can be told apart and a report names what ran where.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/app/app_identity.h"

namespace engine {

std::string RunHeader(const AppIdentity& app, uint64_t seed, std::string_view graphics, std::time_t started);
// Writes RunHeader(..., now) as the log's header (Debug::WriteHeader).
void WriteRunHeader(const AppIdentity& app, uint64_t seed, std::string_view graphics);

}  // namespace engine
