/*
 * Turns a table of float attributes into GL pointer calls for the bound vertex array and buffer.
 */
#include "platform/render/vertex_layout.h"

namespace render::gl {

void pointAttributes(std::initializer_list<FloatAttribute> attributes, GLsizei stride,
                     std::size_t base, bool enable, GLuint divisor) {
  for (const FloatAttribute& a : attributes) {
    if (enable) {
      glEnableVertexAttribArray(a.location);
      // A zero divisor is skipped, so one set earlier on this location stays.
      if (divisor) glVertexAttribDivisor(a.location, divisor);
    }
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + a.offset));
  }
}

}  // namespace render::gl
