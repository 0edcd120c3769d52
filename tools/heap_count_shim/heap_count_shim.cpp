// An LD_PRELOAD library that counts another program's heap allocations with the game's own hooks
// (heap_hooks.cpp), so that a GL program we do not build, such as glmark2, is measured the way
// the game measures itself. At exit it writes "heap allocations: N" to the file named by
// COACHLINE_HEAP_COUNT_FILE, or to standard error.
#include <cstdio>
#include <cstdlib>

#include "platform/engine/heap_count.h"

namespace {

__attribute__((destructor)) void report() {
  const char* path = std::getenv("COACHLINE_HEAP_COUNT_FILE");
  std::FILE* out = path && *path ? std::fopen(path, "w") : stderr;
  if (!out) return;
  std::fprintf(out, "heap allocations: %llu\n",
               static_cast<unsigned long long>(engine::heapAllocations()));
  if (out != stderr) std::fclose(out);
}

}  // namespace
