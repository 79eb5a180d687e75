// The two persistent canvases that hold a backdrop behind each ad view: the small banner's
// (top-right) and the medium rectangle's (bottom-right). Each lays out in screen pixels, so a
// backdrop sized by AdaptiveBannerBG matches the view the network draws.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/CanvasScaler.h"

class BannerCanvas : public eng::Component {
 public:
  eng::Ref<eng::CanvasScaler> CanvasScalar;

  // The scaler's reference resolution becomes the screen's size in pixels.
  void firstFrame() override;

  template <class B>
  static void reflect(B& b) {
    b.field("CanvasScalar", &BannerCanvas::CanvasScalar);
  }

 protected:
  void survive();  // marks the canvas to survive scene changes
};

class SmallBannerCanvas : public BannerCanvas {
 public:
  static inline eng::Ref<SmallBannerCanvas> instance;
  eng::Ref<eng::Object> SmallBannerBG;

  void created() override;
  static void reflect(eng::TypeBuilder<SmallBannerCanvas>& t);
};

class LargeBannerCanvas : public BannerCanvas {
 public:
  static inline eng::Ref<LargeBannerCanvas> instance;
  eng::Ref<eng::Object> LargeBannerBG;

  void created() override;
  static void reflect(eng::TypeBuilder<LargeBannerCanvas>& t);
};
