#pragma once
// Compiling and linking GLSL programs, with the driver's log in the error.
#include "platform/render/gl.h"

#include <string>

namespace render::gl {

// 0 with the reason in `error` when a stage does not compile or the program does not link.
GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string* error);
// The same with `defines` (lines of "#define NAME") put before both stages' sources, so that
// variants of a program come from one source.
GLuint buildProgram(const char* name, const char* defines, const char* vertexSource,
                    const char* fragmentSource, std::string* error);

}  // namespace render::gl
