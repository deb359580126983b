#include "platform/render/gpu_resource.h"

namespace engine::render_detail {
namespace {
uint64_t g_next = 0;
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
  Released().push_back(id);
}
std::vector<uint64_t> TakeReleased() {
  std::vector<uint64_t> out;
  out.swap(Released());
  return out;
}

}  // namespace engine::render_detail
