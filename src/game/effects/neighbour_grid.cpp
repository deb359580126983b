#include "game/effects/neighbour_grid.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {

glm::ivec3 NeighbourGrid::CellOf(glm::vec3 p) const {
  glm::ivec3 c(glm::floor((p - _origin) / _cellSize));
  return glm::clamp(c, glm::ivec3(0), _dims - 1);
}

void NeighbourGrid::Build(std::span<const glm::vec3> points, float cellSize) {
  _sorted.resize(points.size());
  _cellOfPoint.resize(points.size());
  if (points.empty()) {
    _dims = glm::ivec3(0);
    return;
  }
  glm::vec3 lo = points[0], hi = points[0];
  for (glm::vec3 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Grow the cells until the grid holds at most eight cells per point (and at least one cell).
  const double maxCells = 8.0 * double(points.size()) + 64.0;
  _cellSize = std::max(cellSize, 1e-4f);
  for (;;) {
    glm::vec3 extent = (hi - lo) / _cellSize;
    _dims = glm::ivec3(glm::floor(extent)) + 1;
    if (double(_dims.x) * _dims.y * _dims.z <= maxCells) break;
    _cellSize *= 2.0f;
  }
  _origin = lo;
  // The cell count varies as the points spread; its bound is reserved once so rebuilds never grow.
  _cellStart.reserve(size_t(maxCells) + 1);

  const size_t cells = size_t(_dims.x) * size_t(_dims.y) * size_t(_dims.z);
  _cellStart.assign(cells + 1, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    _cellOfPoint[i] = uint32_t(Index(CellOf(points[i])));
    ++_cellStart[_cellOfPoint[i] + 1];
  }
  for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
  // Counting sort: each cell's cursor starts at its first slot and ends at the next cell's.
  for (size_t i = 0; i < points.size(); ++i) _sorted[_cellStart[_cellOfPoint[i]]++] = int(i);
  for (size_t c = cells; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
  _cellStart[0] = 0;
}

void NeighbourGrid::Query(glm::vec3 center, float radius, int self, std::span<const glm::vec3> positions,
                          std::vector<int>& out) const {
  out.clear();
  if (_dims.x == 0) return;
  const float r2 = radius * radius;
  const glm::ivec3 c = CellOf(center);
  const glm::ivec3 lo = glm::max(c - 1, glm::ivec3(0)), hi = glm::min(c + 1, _dims - 1);
  for (int z = lo.z; z <= hi.z; ++z)
    for (int y = lo.y; y <= hi.y; ++y) {
      // The cells of one row are adjacent in the sorted array: scan them as one run.
      uint32_t begin = _cellStart[size_t(Index({lo.x, y, z}))],
               end = _cellStart[size_t(Index({hi.x, y, z})) + 1];
      for (uint32_t k = begin; k < end; ++k) {
        int i = _sorted[k];
        if (i == self) continue;
        glm::vec3 d = positions[size_t(i)] - center;
        if (glm::dot(d, d) < r2) out.push_back(i);
      }
    }
  std::sort(out.begin(), out.end());
}

}  // namespace game
