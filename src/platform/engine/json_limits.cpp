/*
 * Scans the text once, tracking string and escape state so that brackets inside strings are not
 * counted.
 */
#include "platform/engine/json_limits.h"

namespace engine {

bool nestedDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (escaped) {
      escaped = false;
    } else if (inString) {
      escaped = ch == '\\';
      inString = ch != '"';
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      // With maxDepth 2, "[[" passes and a third open bracket returns at once.
      if (++depth > maxDepth) return true;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace engine
