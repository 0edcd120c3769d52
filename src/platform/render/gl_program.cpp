/*
 * Turns GLSL text into linked GL programs and answers two questions about the running driver. A
 * build compiles the vertex stage, then the fragment stage, then links; the first step that fails
 * frees what was made so far and gives back 0 with the driver's log. Everything here needs a
 * current GL context.
 */
#include "platform/render/gl_program.h"

#include <cstring>
#include <vector>

namespace render::gl {
namespace {

std::string shaderLog(GLuint s) {
  GLint n = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
  // The length counts the closing zero and is 0 when there is no log; one zeroed byte then makes
  // the text read as empty.
  std::vector<char> text(static_cast<std::size_t>(n > 0 ? n : 1));
  glGetShaderInfoLog(s, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const char* defines, const char* source, std::string* log) {
  GLuint s = glCreateShader(stage);
  // The prologue comes first because GLSL takes #version only ahead of all other code. The null
  // lengths passed below mean each part is zero-terminated.
  const char* parts[] = {kShaderPrologue, defines, source};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    *log = shaderLog(s);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool hasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
#else
  return epoxy_has_gl_extension(name);
#endif
}

bool softwareRasteriser() {
  // Asked of GL once and kept for the whole run, so the first call has to come when a context is
  // current.
  static const bool software = [] {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "swrast"));
  }();
  return software;
}

GLuint buildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    std::string* error) {
  return buildProgram(name, "", vertexSource, fragmentSource, error);
}

GLuint buildProgram(const char* name, const char* defines, const char* vertexSource,
                    const char* fragmentSource, std::string* error) {
  std::string log;
  const GLuint vs = compile(GL_VERTEX_SHADER, defines, vertexSource, &log);
  if (!vs) {
    if (error) *error = std::string(name) + " vertex shader: " + log;
    return 0;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, defines, fragmentSource, &log);
  if (!fs) {
    glDeleteShader(vs);
    if (error) *error = std::string(name) + " fragment shader: " + log;
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader still attached is only flagged for deletion: the program keeps working, and deleting
  // the program later frees both.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> text(static_cast<std::size_t>(n > 0 ? n : 1));
    glGetProgramInfoLog(p, static_cast<GLsizei>(text.size()), nullptr, text.data());
    glDeleteProgram(p);
    if (error) *error = std::string(name) + " program: " + text.data();
    return 0;
  }
  return p;
}

}  // namespace render::gl
