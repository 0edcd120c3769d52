/*
 * Creates the buffer on first use and reallocates only when a fill exceeds its capacity.
 */
#include "platform/render/stream_buffer.h"

#include <algorithm>

namespace render {

StreamBuffer::~StreamBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

void StreamBuffer::fill(GLenum target, const void* data, std::size_t bytes) {
  if (!id_) glGenBuffers(1, &id_);
  glBindBuffer(target, id_);
  if (bytes > capacity_) {
    constexpr std::size_t kFirstSize = 16 * 1024;
    // 100 bytes first allocate 16384; 20000 then give 32768. Old contents are dropped, as each
    // fill starts afresh.
    capacity_ = std::max({bytes, capacity_ * 2, kFirstSize});
    glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0 && data) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace render
