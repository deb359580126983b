#include "platform/render/gpu_resource.h"

namespace engine::render_detail {
namespace {
uint64_t g_next = 0;
int g_takers = 0;
// Never destroyed: shared meshes and textures held by other statics release into it at exit.
std::vector<uint64_t>& Released() {
  static auto* list = new std::vector<uint64_t>();
  return *list;
}
}  // namespace

uint64_t NewResourceId() {
  return ++g_next;
}
void QueueRelease(uint64_t id) {
  if (g_takers > 0) Released().push_back(id);
}
std::vector<uint64_t> TakeReleased() {
  std::vector<uint64_t> out;
  out.swap(Released());
  return out;
}
void BeginTakingReleases() {
  ++g_takers;
}
void EndTakingReleases() {
  if (g_takers > 0 && --g_takers == 0) std::vector<uint64_t>().swap(Released());
}

}  // namespace engine::render_detail
