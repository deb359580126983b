#pragma once
#include <cstdint>

namespace engine {

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
