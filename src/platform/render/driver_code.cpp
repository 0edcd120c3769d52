#include "platform/render/driver_code.h"

#ifndef __EMSCRIPTEN__
#include <link.h>

#include <cstdint>
#include <cstring>
#endif

#include "platform/engine/heap_count.h"

namespace render {

#ifdef __EMSCRIPTEN__
int markGraphicsDriverCode() {
  return 0;
}  // the browser's GL is not in this process's heap
#else
namespace {

// The GL driver, the dispatch libraries in front of it and the X11 client libraries it talks
// through when it presents a frame.
bool isDriverFile(const char* path) {
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  for (const char* part :
       {"_dri.so", "libgallium", "libLLVM", "libGLX_mesa", "libEGL_mesa", "libglapi",
        "libGLdispatch", "libGLX.so", "libGL.so", "libEGL.so", "libX11.so", "libxcb.so", "libxcb-"})
    if (std::strstr(name, part)) return true;
  return false;
}

int markExecutableSegments(dl_phdr_info* info, size_t, void* data) {
  if (!info->dlpi_name || !isDriverFile(info->dlpi_name)) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
    const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    if (engine::markDriverCode(begin, begin + ph.p_memsz)) ++*static_cast<int*>(data);
  }
  return 0;
}

}  // namespace

int markGraphicsDriverCode() {
  int marked = 0;
  dl_iterate_phdr(markExecutableSegments, &marked);
  return marked;
}
#endif

}  // namespace render
