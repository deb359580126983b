/*
 * Maps layer numbers to names and back through one static array, filled with built-in names on
 * first use. Loading and SetName overwrite single slots in place, so a later call wins and layers
 * not mentioned keep their names. Lookups search the array anew each time.
 */
#include "platform/core/layers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

}  // namespace

void Layers::LoadProjectTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) return;
  try {
    nlohmann::json doc = JsonFromStream(in);
    for (auto& entry : doc.at("layers")) {
      int index = entry.at("index").get<int>();
      if (index < 0 || index >= kCount) throw std::runtime_error("layer index out of range");
      Table()[size_t(index)] = entry.at("name").get<std::string>();
    }
  } catch (const std::exception& e) {
    // Entries read before the bad one stay applied: the error ends the loop but undoes nothing.
    Debug::LogError(path + ": cannot read the layer table: " + e.what());
  }
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Table()[size_t(layer)] = std::move(name);
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Table()[size_t(layer)] : empty;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold the empty string, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Table()[size_t(i)] == name) return i;
  return -1;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    int layer = NameToLayer(n);
    // With the built-in names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
