// Input scripts: a malformed line must fail with a std::runtime_error naming the line; every event
// read has finite times and coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto script = engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& e : script.events()) {
      const bool timed = (e.frame >= 1 && e.seconds < 0) || (e.frame < 0 && e.seconds >= 0);
      if (!timed || !std::isfinite(e.seconds) || !std::isfinite(e.position.x) || !std::isfinite(e.position.y))
        std::abort();
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
