// Bullet's heap memory comes from free lists of power-of-two blocks that are kept for reuse, not
// handed back to the C library: the broadphase inserts and removes tree nodes and the solver
// resizes its pools as contacts come and go, and with the blocks recycled a steady frame of the
// world allocates nothing once the largest sizes have been seen. The blocks live until the program
// ends (bounded by the most the world ever held at once). Installed before main (physics_world.cpp),
// ahead of any Bullet object; sanitizer builds keep Bullet on the C library so that its memory errors show.
#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_BULLET_MEMORY_PLAIN 1
#endif
#endif
#else
#define ENGINE_BULLET_MEMORY_PLAIN 1
#endif

#ifndef ENGINE_BULLET_MEMORY_PLAIN

constexpr int kMinShift = 5;   // 32 bytes
constexpr int kMaxShift = 24;  // 16 MiB; larger blocks go straight to the C library
constexpr uint32_t kUnpooled = 0xFFFFFFFFu;

// Sits before every block; 16 bytes keep the block as aligned as malloc's.
struct alignas(16) Header {
  uint32_t shift;
  Header* next;  // in a free list
};

std::array<Header*, kMaxShift + 1> g_free{};

void* Allocate(size_t size) {
  int shift = kMinShift;
  while (shift <= kMaxShift && (size_t(1) << shift) < size) ++shift;
  if (shift > kMaxShift) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) return nullptr;
    h->shift = kUnpooled;
    return h + 1;
  }
  Header* h = g_free[size_t(shift)];
  if (h) {
    g_free[size_t(shift)] = h->next;
  } else {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + (size_t(1) << shift)));
    if (!h) return nullptr;
    h->shift = uint32_t(shift);
  }
  return h + 1;
}

void Free(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->shift == kUnpooled) {
    std::free(h);
    return;
  }
  h->next = g_free[h->shift];
  g_free[h->shift] = h;
}

#endif

}  // namespace

bool InstallBulletMemory() {
#ifndef ENGINE_BULLET_MEMORY_PLAIN
  btAlignedAllocSetCustom(Allocate, Free);
#endif
  return true;
}

}  // namespace engine
