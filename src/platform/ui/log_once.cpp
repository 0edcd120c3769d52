/*
 * Remembers logged lines in a mutex-guarded set and forwards only those not in it; the lock is
 * released before the engine log is called.
 */
#include "platform/ui/log_once.h"

#include <mutex>
#include <unordered_set>

#include "platform/engine/log.h"

namespace ui::detail {

void logOnce(const std::string& line) {
  constexpr std::size_t kMaxRemembered = 4096;  // past this, repeats are logged again
  static std::mutex mutex;
  static std::unordered_set<std::string> seen;
  {
    std::lock_guard lock(mutex);
    if (seen.size() >= kMaxRemembered) seen.clear();
    if (!seen.insert(line).second) return;
  }
  engine::log(line);
}

}  // namespace ui::detail
