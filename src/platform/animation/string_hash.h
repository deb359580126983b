#pragma once
// Name hashes for animation parameters and states: 32-bit FNV-1a of the name's bytes.
// Lookups by name hash the name once and compare integers, so no string is built per call.
#include <cstdint>
#include <string_view>

namespace engine::animation {

constexpr uint32_t HashName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace engine::animation
