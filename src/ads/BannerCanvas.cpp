/*
 * Sets each banner canvas up in two steps: on creation it publishes itself through its class's
 * static instance and is kept across scene loads, and on its first frame it sizes its scaler from
 * the device's screen.
 */
#include "ads/BannerCanvas.h"

#include "ads/AdPanels.h"
#include "platform/engine/Engine.h"

void BannerCanvas::firstFrame() {
  const eng::DeviceState& screen = eng::Engine::current().device;
  // When present yields no scaler, the reference resolution is left as it was.
  if (eng::CanvasScaler* scaler = ads::present(CanvasScalar, "CanvasScalar"))
    scaler->setReferenceResolution({static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight)});
}

void BannerCanvas::survive() { object().dontDestroyOnLoad(); }

void SmallBannerCanvas::created() {
  instance = this;
  survive();
}

void LargeBannerCanvas::created() {
  instance = this;
  survive();
}

ENG_REGISTER_TYPE(SmallBannerCanvas);
ENG_REGISTER_TYPE(LargeBannerCanvas);

void SmallBannerCanvas::reflect(eng::TypeBuilder<SmallBannerCanvas>& t) {
  t.instance(&instance).base<BannerCanvas>().field("SmallBannerBG", &SmallBannerCanvas::SmallBannerBG);
}

void LargeBannerCanvas::reflect(eng::TypeBuilder<LargeBannerCanvas>& t) {
  t.instance(&instance).base<BannerCanvas>().field("LargeBannerBG", &LargeBannerCanvas::LargeBannerBG);
}
