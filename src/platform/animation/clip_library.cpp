/*
 * Keeps one process-wide, ordered list of keyed lookup functions and answers a clip name by
 * calling them in turn until one returns a clip.
 */
#include "platform/animation/clip_library.h"

#include <utility>
#include <vector>

namespace engine::animation {
namespace {

// The function-local static is built on the first call, so static initialisers elsewhere can
// already add sources.
std::vector<std::pair<std::string, ClipLibrary::Source>>& Sources() {
  static std::vector<std::pair<std::string, ClipLibrary::Source>> sources;
  return sources;
}

}  // namespace

void ClipLibrary::AddSource(const std::string& key, Source source) {
  for (auto& entry : Sources()) {
    if (entry.first == key) {
      entry.second = std::move(source);
      return;
    }
  }
  Sources().emplace_back(key, std::move(source));
}

void ClipLibrary::RemoveSource(std::string_view key) {
  std::erase_if(Sources(), [&](const auto& entry) { return entry.first == key; });
}

std::shared_ptr<const AnimationClip> ClipLibrary::Find(std::string_view name) {
  for (const auto& [key, source] : Sources())
    if (auto clip = source(name)) return clip;
  return nullptr;
}

}  // namespace engine::animation
