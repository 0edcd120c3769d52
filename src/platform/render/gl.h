#pragma once
// OpenGL entry points: libepoxy over a 3.3 core context on the desktop, WebGL2 (OpenGL ES 3.0)
// through Emscripten's headers in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace render::gl {
// Put before every shader source: the sources are written in the shared subset of GLSL 3.30
// and GLSL ES 3.00.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrologue =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
inline constexpr const char* kImguiGlslVersion = "#version 300 es";
#else
inline constexpr const char* kShaderPrologue = "#version 330 core\n";
inline constexpr const char* kImguiGlslVersion = "#version 330 core";
#endif

bool hasExtension(const char* name);
// Mesa's llvmpipe or softpipe: the pixels are shaded on this machine's cores, so what a GPU gets
// for free (extra texture taps) costs, and when a frame is flushed decides what runs in parallel.
bool softwareRasteriser();
}  // namespace render::gl
