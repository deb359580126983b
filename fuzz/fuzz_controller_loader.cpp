// Animation controller files: anything malformed must fail with an AnimationError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation/animator_controller.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::GameEngine();  // clip files named by a controller resolve against the assets
  try {
    engine::animation::AnimatorController::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                                 "fuzz.controller.json");
  } catch (const engine::animation::AnimationError&) {
  }
  return 0;
}
