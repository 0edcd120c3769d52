#pragma once
// A GL buffer that is refilled every frame. Its storage is kept and grows by doubling, and each
// fill is a glBufferSubData: giving it new storage every frame (glBufferData) makes a driver
// allocate, and a software one does so on the heap.
#include "platform/render/gl.h"

#include <cstddef>

namespace render {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Binds the buffer to `target` (made on first use) and puts `bytes` of `data` at its start.
  void fill(GLenum target, const void* data, std::size_t bytes);
  GLuint id() const { return id_; }
  std::size_t capacity() const { return capacity_; }

 private:
  GLuint id_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace render
