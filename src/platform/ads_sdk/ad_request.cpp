/*
 * Keeps a request's extras in a vector that is searched linearly, so entries stay in the order
 * their keys were first added.
 */
#include "platform/ads_sdk/ad_request.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace ads_sdk {

void AdRequest::addExtra(std::string key, std::string value) {
  if (key.empty()) {
    engine::log("ads_sdk: ad request extra with an empty key ignored (value \"" + value + "\")");
    return;
  }
  auto it =
      std::find_if(extras_.begin(), extras_.end(), [&](const auto& kv) { return kv.first == key; });
  // Adding a=1, b=2 and then a=3 leaves a=3 ahead of b=2, with no second entry for a.
  if (it != extras_.end()) {
    it->second = std::move(value);
  } else {
    extras_.emplace_back(std::move(key), std::move(value));
  }
}

std::string AdRequest::extra(std::string_view key) const {
  auto it =
      std::find_if(extras_.begin(), extras_.end(), [&](const auto& kv) { return kv.first == key; });
  return it != extras_.end() ? it->second : std::string();
}

}  // namespace ads_sdk
