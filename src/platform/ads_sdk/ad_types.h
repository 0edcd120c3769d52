#pragma once
// Plain values the SDK stand-in hands to its listeners.
#include <string>
#include <string_view>

namespace ads_sdk {

enum class AdKind { Interstitial, Rewarded, Banner };
std::string_view toString(AdKind kind);  // "interstitial", "rewarded", "banner"

// The codes an AdError carries.
namespace error_code {
inline constexpr int kInternal = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetwork = 2;
inline constexpr int kNoFill = 3;
inline constexpr int kNotReady = 4;
inline constexpr int kAlreadyShowing = 5;
}  // namespace error_code

struct AdError {
  std::string message;
  int code = error_code::kInternal;

  std::string toString() const;  // "No fill (code 3)"
  bool operator==(const AdError&) const = default;
};

struct AdFailedToLoadArgs {
  AdError error;
};

struct AdErrorArgs {
  AdError error;
};

struct Reward {
  double amount = 0.0;
  std::string type;
  bool operator==(const Reward&) const = default;
};

}  // namespace ads_sdk
