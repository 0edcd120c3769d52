#include "platform/engine/json_limits.h"

namespace engine {

// Strings get their own loop: most of a scene file's bytes are in them.
bool nestedDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    const char ch = *at++;
    if (ch == '"') {
      while (at < end) {
        const char in = *at++;
        if (in == '"') break;
        if (in == '\\' && at < end) ++at;
      }
    } else if (ch == '[' || ch == '{') {
      if (++depth > maxDepth) return true;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace engine
