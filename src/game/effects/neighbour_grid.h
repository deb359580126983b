#pragma once
// NeighbourGrid: finds the points within a radius of a point among many, in time proportional to
// the neighbours rather than to all points. Points are bucketed into a dense grid over their
// bounding box (counting sort into flat arrays, so a rebuild allocates nothing once the arrays have
// grown). When the box is sparse the cells grow, keeping the grid at most a few cells per point.
//
// Points may move a little after Build(): a query searches the 27 cells around its centre, then
// tests the exact distance against the positions passed to Query, so a point that moved at most
// cellSize - radius since the build is still found.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class NeighbourGrid {
 public:
  // cellSize must be at least the radius of the queries that follow plus how far points may move.
  void Build(std::span<const glm::vec3> points, float cellSize);

  // Indices of the points within radius of center (squared distance below radius²), excluding
  // `self`, in ascending order, into out. positions are the points' current positions.
  void Query(glm::vec3 center, float radius, int self, std::span<const glm::vec3> positions,
             std::vector<int>& out) const;

 private:
  glm::ivec3 CellOf(glm::vec3 p) const;
  int Index(glm::ivec3 cell) const { return cell.x + _dims.x * (cell.y + _dims.y * cell.z); }

  float _cellSize = 1.0f;
  glm::vec3 _origin{0.0f};
  glm::ivec3 _dims{0};
  std::vector<uint32_t> _cellStart;  // cell c holds _sorted[_cellStart[c] .. _cellStart[c + 1])
  std::vector<int> _sorted;
  std::vector<uint32_t> _cellOfPoint;
};

}  // namespace game
