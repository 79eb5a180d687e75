/*
 * Keeps one ImGui context apart from others in the same process. ImGui works on a global current
 * context, so a frame starts by selecting this layer's own, and the widget calls that follow rely
 * on it staying selected. Finishing the frame turns those calls into draw data for the GL
 * renderer. Creation and destruction put the caller's context back, while the frame and input
 * methods leave this one current.
 */
#include "platform/frontend/ImGuiLayer.h"

#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "platform/frontend/UiFont.h"
#include "platform/frontend/UiGlRenderer.h"

namespace eng {

std::unique_ptr<ImGuiLayer> ImGuiLayer::create(SDL_Window* platformWindow, void* glContext, float fontPixels,
                                               const std::string& fontFile, std::string& error) {
  IMGUI_CHECKVERSION();
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  layer->context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(layer->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is worth keeping between runs
  io.LogFilename = nullptr;
  layer->font_ = addFont(*io.Fonts, fontPixels, fontFile);
  ImGui::StyleColorsDark();

  if (platformWindow) {
    if (!ImGui_ImplSDL2_InitForOpenGL(platformWindow, glContext)) {
      error = "ImGui cannot use the SDL window";
      ImGui::SetCurrentContext(previous);
      return nullptr;
    }
    // Set only once the SDL backend has started, so if a later step fails the destructor shuts
    // down just what was initialised.
    layer->platform_ = true;
  }
  layer->renderer_ = UiGlRenderer::create(error);
  if (!layer->renderer_) {
    ImGui::SetCurrentContext(previous);
    return nullptr;
  }
  ImGui::SetCurrentContext(previous);
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // Renderer and SDL backend go first, while their context still exists and is current.
  renderer_.reset();
  if (platform_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  // The layer's own context may have been the current one, as beginFrame() leaves it so; restoring
  // it here would leave ImGui pointing at freed memory.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void ImGuiLayer::makeCurrent() const { ImGui::SetCurrentContext(context_); }

void ImGuiLayer::beginFrame(int width, int height, float dt) {
  makeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  if (platform_) {
    ImGui_ImplSDL2_NewFrame();
  } else {
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
  }
  // Written after the SDL backend's NewFrame, which sets a DeltaTime of its own. ImGui needs a
  // positive step, so a dt of 0 becomes 1/60 s.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60;
  ImGui::NewFrame();
}

void ImGuiLayer::endFrame() { draw(finishFrame()); }

// The draw data belongs to the ImGui context and holds only until its next NewFrame, so draw it
// before beginning another frame.
const ImDrawData& ImGuiLayer::finishFrame() {
  makeCurrent();
  ImGui::Render();
  return *ImGui::GetDrawData();
}

void ImGuiLayer::draw(const ImDrawData& data) { renderer_->render(data); }

bool ImGuiLayer::processEvent(const SDL_Event& e) {
  if (!platform_) return false;
  makeCurrent();
  return ImGui_ImplSDL2_ProcessEvent(&e);
}

void ImGuiLayer::forgetInput() {
  makeCurrent();
  ImGui::GetIO().ClearInputCharacters();
  ImGui::GetIO().ClearInputKeys();
}

bool ImGuiLayer::wantsMouse() const {
  makeCurrent();
  return ImGui::GetIO().WantCaptureMouse;
}

}  // namespace eng
