#pragma once
// Float vertex attributes described once as a table (location, floats, offset in the record) and
// pointed at a bound buffer in one call, for every record type the renderer uploads.
#include "platform/render/gl.h"

#include <cstddef>
#include <initializer_list>

namespace render::gl {

struct FloatAttribute {
  GLuint location;
  GLint size;          // floats
  std::size_t offset;  // bytes into the record
};

// Points each attribute at the buffer bound to GL_ARRAY_BUFFER, records of `stride` bytes from
// byte `base`. `enable` switches them on (once per VAO); `divisor` 1 steps them per instance.
void pointAttributes(std::initializer_list<FloatAttribute> attributes, GLsizei stride,
                     std::size_t base = 0, bool enable = true, GLuint divisor = 0);

}  // namespace render::gl
