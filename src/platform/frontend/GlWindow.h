// An SDL window with an OpenGL 3.3 core context. Failures come back as a message: no
// display, no GL 3.3, no window.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowSettings {
  std::string title = "Busline";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // A hidden window only lends its context to offscreen drawing; SDL's offscreen video
  // driver (no display at all) is then good enough too.
  bool hidden = false;
};

class GlWindow {
 public:
  static std::unique_ptr<GlWindow> open(const WindowSettings& settings, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  void* context() const { return context_; }
  int drawableWidth() const;
  int drawableHeight() const;
  void makeCurrent() const;
  void swap() const;
  // 0 off, 1 every refresh, 2 every second refresh; falls back to 1 when the driver refuses.
  void setSwapInterval(int interval);
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  const std::string& renderer() const { return renderer_; }  // the GL renderer string

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int swapInterval_ = -1;
  bool fullscreen_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // to return to from full screen
  std::string renderer_;
};

// Whether SDL can open a real display (not its offscreen or dummy stand-ins); `why` says
// what is missing.
bool displayAvailable(std::string* why = nullptr);

}  // namespace eng
