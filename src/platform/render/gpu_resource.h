#pragma once
// GpuResourceId: the identity by which the GPU backend keeps the uploaded copy of a mesh or a
// texture. Ids are never reused; a destroyed resource queues its id so that the backend frees the
// GPU copy on its next frame (resources may die when no GL context is current).
#include <cstdint>
#include <vector>

namespace engine::render_detail {

uint64_t NewResourceId();
void QueueRelease(uint64_t id);
std::vector<uint64_t> TakeReleased();

}  // namespace engine::render_detail
