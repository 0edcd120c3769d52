// libFuzzer entry point; see targets.h.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::settingsFile(data, size);
  return 0;
}
