/*
 * Feeds names, activity flags and local poses into one running hash, so the order of visits
 * matters as much as the values. The persistent scene comes first, then the loaded scenes in list
 * order, each walked parent before children with an explicit stack.
 */
#include "platform/core/world_hash.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"

namespace engine {

namespace {

// FNV-1a over bytes.
class Digest {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) _hash = (_hash ^ p[i]) * 0x100000001b3ull;
  }
  void Text(const std::string& s) {
    Bytes(s.data(), s.size());
    // Hashes the terminating zero too, so "ab" then "c" differs from "a" then "bc".
    Bytes("", 1);
  }
  // Hashes raw memory, so T must have no padding bytes or pointers, which could vary between runs.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  uint64_t value() const { return _hash; }

 private:
  uint64_t _hash = 0xcbf29ce484222325ull;
};

// Iterative, so that no depth of the hierarchy can exhaust the stack.
void Objects(Digest& d, const std::vector<GameObject*>& roots) {
  std::vector<const Transform*> pending;
  // Pushed in reverse because the stack pops the last first; children below likewise.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.push_back(&(*it)->transform());
  while (!pending.empty()) {
    const Transform* t = pending.back();
    pending.pop_back();
    const GameObject& o = t->gameObject();
    d.Text(o.name);
    d.Value(o.activeSelf());
    const glm::vec3 p = t->localPosition(), s = t->localScale();
    const glm::quat r = t->localRotation();
    // Copied into a plain array to fix the component order whatever the layout of the glm types.
    const float pose[10] = {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z};
    d.Bytes(pose, sizeof pose);
    // Records the tree's shape: A with child B differs from siblings A and B.
    d.Value(t->childCount());
    for (int i = t->childCount() - 1; i >= 0; --i) pending.push_back(t->GetChild(i));
  }
}

}  // namespace

uint64_t WorldHash(Engine& engine) {
  Digest d;
  SceneManager& scenes = engine.scenes();
  d.Text(scenes.persistentScene().name());
  Objects(d, scenes.persistentScene().GetRootGameObjects());
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    Scene& scene = scenes.GetSceneAt(i);
    if (!scene.isLoaded()) continue;
    d.Text(scene.name());
    Objects(d, scene.GetRootGameObjects());
  }
  return d.value();
}

}  // namespace engine
