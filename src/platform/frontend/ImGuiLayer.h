// One Dear ImGui context with its OpenGL renderer. The interface painter uses one without
// platform input (it draws the engine's own UI model, sized per frame); the console uses
// one fed by SDL events for its text field.
#pragma once

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;
struct ImFont;
struct ImDrawData;

namespace eng {

class UiGlRenderer;

class ImGuiLayer {
 public:
  // `platformWindow` null: no SDL input; the caller gives the size of every frame.
  // `fontPixels`: the height the font is baked at (text draws at any size); `fontFile` a
  // TrueType file, or empty for ImGui's built-in font (UiFont.h).
  static std::unique_ptr<ImGuiLayer> create(SDL_Window* platformWindow, void* glContext, float fontPixels,
                                            const std::string& fontFile, std::string& error);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void beginFrame(int width, int height, float dt);
  void endFrame();  // draws into the bound framebuffer
  // endFrame() in two steps: the frame's draw lists, then drawing them.
  const ImDrawData& finishFrame();
  void draw(const ImDrawData& data);
  // Input for the ImGui widgets (the console); true when ImGui wants the event for itself.
  bool processEvent(const SDL_Event& e);
  // Drops keys held and characters typed while the layer was not listening.
  void forgetInput();
  bool wantsMouse() const;
  ImFont* font() const { return font_; }

 private:
  ImGuiLayer() = default;
  void makeCurrent() const;

  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  bool platform_ = false;
  std::unique_ptr<UiGlRenderer> renderer_;
};

}  // namespace eng
