#include "game_state/level_kinds.h"

#include <array>

namespace game {
namespace {
using K = LevelKind;
// Level 15, the finale, is a trial that ends on a stunt finish; the clock makes it a trial.
constexpr std::array<LevelKind, 15> kKinds = {
    K::Stunt,     K::Stunt, K::Trial,   K::Parking, K::Passenger, K::Stunt, K::Parking, K::Trial,
    K::Passenger, K::Stunt, K::Parking, K::Trial,   K::Passenger, K::Stunt, K::Trial};
}  // namespace

LevelKind levelKind(int level) {
  return level >= 1 && level <= 15 ? kKinds[std::size_t(level - 1)] : LevelKind::Stunt;
}

bool modeOffersLevel(int mode, int level) {
  const LevelKind k = levelKind(level);
  switch (mode) {
    case 2:
      return k == LevelKind::Trial;
    case 3:
      return k == LevelKind::Stunt || k == LevelKind::Parking;
    default:
      return true;
  }
}

}  // namespace game
