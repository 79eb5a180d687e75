/*
 * Scales the backdrop from `BannerSize` to pixels once, by dots per inch over 160: at 320 dpi the
 * default 320 x 50 becomes 640 x 100.
 */
#include "ads/AdaptiveBannerBG.h"

#include "ads/AdPanels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/RectTransform.h"

namespace {
constexpr float kBaseDensity = 160;  // dots per inch of one density-independent unit per pixel
}

void AdaptiveBannerBG::firstFrame() {
  eng::Image* image = ads::present(RectBG, "RectBG");
  // Without an image the method ends here and the backdrop keeps its authored size.
  if (!image) return;
  eng::RectTransform* rect = image->object().get<eng::RectTransform>();
  if (!rect) return;
  const float pixelsPerUnit = eng::Engine::current().device.dpi / kBaseDensity;
  rect->sizeDelta = {BannerSize.x * pixelsPerUnit, BannerSize.y * pixelsPerUnit};
}

ENG_REGISTER_TYPE(AdaptiveBannerBG);

void AdaptiveBannerBG::reflect(eng::TypeBuilder<AdaptiveBannerBG>& t) {
  t.field("BannerSize", &AdaptiveBannerBG::BannerSize).field("RectBG", &AdaptiveBannerBG::RectBG);
}
