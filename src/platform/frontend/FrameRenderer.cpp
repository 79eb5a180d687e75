/*
 * Puts a frame together from its painters. draw() first builds the whole interface as ImGui draw
 * data, then gives StillFrame that data and a callback that renders the scene with the interface
 * over it, for when the picture has to be drawn. capture() sends the same draw() to an offscreen
 * target.
 */
#include "platform/frontend/FrameRenderer.h"

#include "imgui.h"
#include "platform/engine/Engine.h"
#include "platform/frontend/OffscreenTarget.h"
#include "platform/frontend/UiFont.h"
#include "platform/sdk/SdkServices.h"

namespace eng {

namespace {
// Interface text is drawn at many sizes from one baked font; baking it large keeps big
// labels sharp, and small ones are filtered down.
constexpr float kUiFontPixels = 39;
}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::create(std::string& error) {
  std::unique_ptr<FrameRenderer> r(new FrameRenderer);
  r->scene_ = SceneRenderer::create(error);
  if (!r->scene_) return nullptr;
  r->ui_ = ImGuiLayer::create(nullptr, nullptr, kUiFontPixels, kInterfaceFontFile, error);
  if (!r->ui_) return nullptr;
  r->still_ = StillFrame::create(error);
  if (!r->still_) return nullptr;
  // Both painters use the font owned by ui_, so the layer has to exist before them.
  r->painter_ = std::make_unique<UiPainter>(*r->ui_->font());
  r->ads_ = std::make_unique<AdScreenPainter>(*r->ui_->font());
  return r;
}

void FrameRenderer::draw(int width, int height, float dt) {
  ui_->beginFrame(width, height, dt);
  painter_->paint(*ImGui::GetBackgroundDrawList(), static_cast<float>(height));
  if (Engine::exists()) {
    const Engine& engine = Engine::current();
    // The foreground list is drawn after the background list that holds the game's interface, so
    // ads cover it.
    ads_->paint(*ImGui::GetForegroundDrawList(), sdk::services().screen, width, height, engine.device.dpi, engine.time().real);
  }
  const ImDrawData& ui = ui_->finishFrame();
  still_->draw(width, height, plainClears(), ui, [&] {
    scene_->render(width, height);
    ui_->draw(ui);
  });
}

PixelImage FrameRenderer::capture(int width, int height) {
  OffscreenTarget target(width, height);
  if (!target.complete()) return {};
  target.bind();
  draw(width, height, 0);
  PixelImage image = readPixels(width, height);
  // draw() goes to whatever framebuffer is bound, so the window's is put back once the pixels are
  // read.
  OffscreenTarget::bindWindow();
  return image;
}

}  // namespace eng
