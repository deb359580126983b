#pragma once
// Prefab: a template (a reusable object tree) read from a JSON file, or the description of an
// object read from a scene file. Copies are made with GameObject::Instantiate.
// The parsed file stays private to the core so that JSON headers stay out of game code.
#include <memory>
#include <string>

namespace engine {

struct PrefabData;

class Prefab {
 public:
  explicit Prefab(std::shared_ptr<const PrefabData> data);
  ~Prefab();

  // The template of a file (path relative to the assets folder, or absolute), read once per engine:
  // every load of one file returns the same Prefab. Throws SceneError.
  static std::shared_ptr<const Prefab> Load(const std::string& path);
  // Reads the file afresh (the cache's loader).
  static std::shared_ptr<const Prefab> Parse(const std::string& path);

  const std::string& file() const;
  const std::string& rootName() const;
  const PrefabData& data() const { return *_data; }

 private:
  std::shared_ptr<const PrefabData> _data;
};

}  // namespace engine
