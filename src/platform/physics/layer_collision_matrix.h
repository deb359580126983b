#pragma once
// LayerCollisionMatrix: which of the 32 physics layers collide with which (symmetric). The project's
// matrix lives in assets/layers.json next to the layer names; every layer pair collides unless the
// file's "ignoreCollisions" member lists it:
//
//   {"layers": [{"index": 9, "name": "Character"}, {"index": 18, "name": "Projectile"}, ...],
//    "ignoreCollisions": {"Projectile": ["Character", "23"], "Enemy": ["Enemy"]}}
//
// Each key is a layer and its list the layers it does not collide with; listing a pair once is
// enough. A layer is named by its name (from the file's own "layers", else the built-in names) or
// by its number, as a number or a string of digits. A file without "ignoreCollisions" (or no file)
// means every layer collides with every layer.
//
// The physics world starts from the project's matrix, and PhysicsWorld::ResetLayerCollisionMatrix
// (Physics::ResetLayerCollisions) puts it back, so switches made during one level attempt do not
// reach the next.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

struct LayerCollisionMatrix {
  std::array<uint32_t, 32> rows;  // bit j of row i: layers i and j collide

  LayerCollisionMatrix() { rows.fill(~0u); }

  bool Collides(int a, int b) const { return (rows[size_t(a)] >> b) & 1u; }
  void SetIgnore(int a, int b, bool ignore);
  bool operator==(const LayerCollisionMatrix&) const = default;

  // The matrix of a project layer file; the default matrix when the file does not exist. Throws
  // std::runtime_error naming the file and the member for a malformed file or an unknown layer.
  static LayerCollisionMatrix LoadProjectFile(const std::string& path);
  // The same from a file's text; fileName is used in messages.
  static LayerCollisionMatrix Parse(const std::string& text, const std::string& fileName);
};

}  // namespace engine
