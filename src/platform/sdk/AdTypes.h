// Words shared by both simulated ad networks: formats, screen positions, colours.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class AdNetwork { Mediation, Direct };
enum class AdFormat { Banner, MRec, Interstitial, AppOpen, Rewarded };
inline constexpr int kAdFormatCount = 5;
inline constexpr int kAdNetworkCount = 2;

enum class AdPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct AdColor {
  float r = 1, g = 1, b = 1, a = 1;
};

// Script names: "mediation" / "direct"; "banner", "mrec", "interstitial", "appopen", "rewarded".
const char* networkName(AdNetwork n);
const char* formatName(AdFormat f);
std::optional<AdNetwork> parseNetwork(std::string_view s);
std::optional<AdFormat> parseFormat(std::string_view s);

// How the mediation network names a format in its reports ("BANNER", "MREC", "INTER",
// "APPOPEN", "REWARDED").
const char* mediationFormatLabel(AdFormat f);

bool isFullScreen(AdFormat f);
inline int index(AdFormat f) { return static_cast<int>(f); }
inline int index(AdNetwork n) { return static_cast<int>(n); }

}  // namespace sdk
