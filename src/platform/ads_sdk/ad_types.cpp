/*
 * Turns ad kinds and errors into readable text.
 */
#include "platform/ads_sdk/ad_types.h"

namespace ads_sdk {

std::string_view toString(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::Banner:
      return "banner";
  }
  // Reached only by a value outside the three enumerators, for example one made by a cast.
  return "unknown";
}

std::string AdError::toString() const {
  return message + " (code " + std::to_string(code) + ")";
}

}  // namespace ads_sdk
