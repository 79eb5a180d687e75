/*
 * Translates ad networks and formats to their names and back through tables indexed by enum value.
 * The order of each table must follow its enum, because index() is a bare cast and the parsers
 * cast a matching position straight back.
 */
#include "platform/sdk/AdTypes.h"

namespace sdk {

namespace {
constexpr const char* kNetworkNames[kAdNetworkCount] = {"mediation", "direct"};
constexpr const char* kFormatNames[kAdFormatCount] = {"banner", "mrec", "interstitial", "appopen", "rewarded"};
constexpr const char* kMediationLabels[kAdFormatCount] = {"BANNER", "MREC", "INTER", "APPOPEN", "REWARDED"};
}  // namespace

const char* networkName(AdNetwork n) { return kNetworkNames[index(n)]; }
const char* formatName(AdFormat f) { return kFormatNames[index(f)]; }
const char* mediationFormatLabel(AdFormat f) { return kMediationLabels[index(f)]; }

// The match is exact and case-sensitive: "direct" sits at position 1 and gives AdNetwork::Direct,
// while "Direct" gives nothing.
std::optional<AdNetwork> parseNetwork(std::string_view s) {
  for (int i = 0; i < kAdNetworkCount; ++i)
    if (s == kNetworkNames[i]) return static_cast<AdNetwork>(i);
  return std::nullopt;
}

std::optional<AdFormat> parseFormat(std::string_view s) {
  for (int i = 0; i < kAdFormatCount; ++i)
    if (s == kFormatNames[i]) return static_cast<AdFormat>(i);
  return std::nullopt;
}

bool isFullScreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::AppOpen || f == AdFormat::Rewarded; }

}  // namespace sdk
