// Sizes a backdrop image from density-independent units to pixels on its first frame, so it
// matches the ad view of that size on any screen density.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Image.h"

class AdaptiveBannerBG : public eng::Component {
 public:
  eng::Vec2 BannerSize{320, 50};  // density-independent units
  eng::Ref<eng::Image> RectBG;

  void firstFrame() override;

  static void reflect(eng::TypeBuilder<AdaptiveBannerBG>& t);
};
