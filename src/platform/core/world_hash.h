#pragma once
// WorldHash: a 64-bit digest of the world's state, to tell two runs apart without comparing them
// whole: every loaded scene (the persistent one first) with, depth first, each object's name, its
// own activity and its local pose, bit for bit. Two runs of the same build with the same seed,
// frame time and input give the same hash; any change of play shows as another.
#include <cstdint>

namespace engine {

class Engine;

uint64_t WorldHash(Engine& engine);

}  // namespace engine
