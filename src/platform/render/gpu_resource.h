#pragma once
// GpuResourceId: the identity by which the GPU backend keeps the uploaded copy of a mesh or a
// texture. Ids are never reused; a destroyed resource queues its id so that the backend frees the
// GPU copy on its next frame (resources may die when no GL context is current). Ids are queued only
// while a backend takes them: without one (a headless run) there is no GPU copy to free, and a queue
// nobody empties would grow with every mesh ever destroyed.
#include <cstdint>
#include <vector>

namespace engine::render_detail {

uint64_t NewResourceId();
void QueueRelease(uint64_t id);
std::vector<uint64_t> TakeReleased();

// A GPU backend that frees the copies of released ids (by TakeReleased) starts and ends taking
// them; the queue is dropped when the last one ends.
void BeginTakingReleases();
void EndTakingReleases();

}  // namespace engine::render_detail
