#pragma once
// Layers: the 32 physics layers, named in one project table (assets/layers.json, an array of
// {"index": n, "name": "..."}). Unnamed layers have the empty name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static void LoadProjectTable(const std::string& path);  // keeps the built-in names if absent
  static void SetName(int layer, std::string name);
  static const std::string& LayerToName(int layer);
  static int NameToLayer(std::string_view name);  // -1 when unknown
  // A mask of the named layers; unknown names are ignored.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
