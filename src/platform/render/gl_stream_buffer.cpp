/*
 * Uploads bytes into a GL buffer that is reused between writes.
 */
#include "platform/render/gl_stream_buffer.h"

#include "platform/render/gl_api.h"

namespace engine {

void StreamBuffer::Write(unsigned target, const void* data, size_t size) {
  if (!_id) glGenBuffers(1, &_id);
  glBindBuffer(target, _id);
  if (size > _capacity) {
    // A write of 1000 bytes reserves 1500, so slightly larger later ones fit without new storage.
    _capacity = size + size / 2;
    glBufferData(target, GLsizeiptr(_capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (size) glBufferSubData(target, 0, GLsizeiptr(size), data);
}

void StreamBuffer::Release() {
  if (_id) glDeleteBuffers(1, &_id);
  _id = 0;
  _capacity = 0;
}

}  // namespace engine
