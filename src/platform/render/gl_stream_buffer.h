#pragma once
// StreamBuffer: a GL buffer object written whole every frame (the frame's instances, the interface's
// vertices and indices). It keeps its storage and writes into it, growing it (by half again) only
// when a frame needs more: re-specifying the store every frame (glBufferData) makes the driver
// allocate a new one each time. Needs a current GL context for all but the constructor; the owner
// calls Release while its context is current.
#include <cstddef>

namespace engine {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Binds the buffer to `target` (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER) and writes `size`
  // bytes at its start; the buffer is created on first use.
  void Write(unsigned target, const void* data, size_t size);
  unsigned id() const { return _id; }
  void Release();

 private:
  unsigned _id = 0;
  size_t _capacity = 0;
};

}  // namespace engine
