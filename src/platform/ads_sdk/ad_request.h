#pragma once
// What a load asks of the network: ordered key/value extras, and the process-wide request
// configuration set through MobileAds.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ads_sdk {

struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  bool operator==(const RequestConfiguration&) const = default;
};

struct AdRequest {
  using Extras = std::vector<std::pair<std::string, std::string>>;

  // A key already present keeps its place and takes the new value; an empty key is refused.
  void addExtra(std::string key, std::string value);
  std::string extra(std::string_view key) const;  // "" when absent
  const Extras& extras() const { return extras_; }

 private:
  Extras extras_;
};

}  // namespace ads_sdk
