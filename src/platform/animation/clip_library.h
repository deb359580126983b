#pragma once
// ClipLibrary: clips that controller files may name without defining them. A game adds its own
// clip sources at start-up; a controller state whose "clip" is not among the file's clips takes
// the first source (in the order added) that knows the name.
//
//   ClipLibrary::AddSource("moves", [](std::string_view name) { return FindMove(name); });
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animation_clip.h"

namespace engine::animation {

class ClipLibrary {
 public:
  // A source answers a clip name with its clip, or nullptr.
  using Source = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;
  // Adds a source under key; a source already added under key is replaced (start-up may run twice).
  static void AddSource(const std::string& key, Source source);
  static void RemoveSource(std::string_view key);
  // The clip of that name from the first source that has it, or nullptr.
  static std::shared_ptr<const AnimationClip> Find(std::string_view name);
};

}  // namespace engine::animation
