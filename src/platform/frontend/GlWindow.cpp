#include "platform/frontend/GlWindow.h"

#include "platform/frontend/DriverModules.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/frontend/Gl.h"
#include "platform/frontend/QuietStderr.h"

namespace eng {

namespace {

bool isStandInDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string sdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown SDL error";
}

bool displayNamed() {
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// Probes the video drivers in turn (the ones that find nothing may complain on stderr). A
// display that is named but refuses a connection now and then, as a busy X server may, is
// asked again before SDL's stand-ins are accepted.
int startVideo() {
  constexpr int kAttempts = 4;
  QuietStderr quiet;
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
    if (!isStandInDriver(SDL_GetCurrentVideoDriver()) || !displayNamed() || attempt == kAttempts) return 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(20 * attempt);
  }
}

// Connecting to the display is a good part of a start: the check that found one keeps its
// connection for the window that follows.
bool g_videoKeptByCheck = false;

}  // namespace

bool displayAvailable(std::string* why) {
  if (g_videoKeptByCheck) return true;
  if (startVideo() != 0) {
    if (why) *why = "no display: " + sdlError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool real = !isStandInDriver(driver);
  if (!real && why) *why = "no display (only SDL's " + std::string(driver) + " video driver works; is DISPLAY set?)";
  if (real) g_videoKeptByCheck = true;
  else SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

std::unique_ptr<GlWindow> GlWindow::open(const WindowSettings& settings, std::string& error) {
  // The window takes over the check's connection, or makes its own.
  if (g_videoKeptByCheck) {
    g_videoKeptByCheck = false;
  } else if (startVideo() != 0) {
    error = "cannot start SDL video: " + sdlError();
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow);
  if (!settings.hidden && isStandInDriver(SDL_GetCurrentVideoDriver())) {
    error = "no display to open a window on (SDL fell back to its " + std::string(SDL_GetCurrentVideoDriver()) +
            " driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen && !settings.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
  if (!w->window_) {
    error = "cannot open a window: " + sdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = "cannot create an OpenGL 3.3 core context: " + sdlError();
    return nullptr;  // the destructor closes the window
  }
  keepDriverModulesLoaded();
  w->fullscreen_ = settings.fullscreen && !settings.hidden;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->renderer_ = renderer ? renderer : "unknown";
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

int GlWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlWindow::makeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

void GlWindow::swap() const { SDL_GL_SwapWindow(window_); }

void GlWindow::setSwapInterval(int interval) {
  if (interval == swapInterval_) return;
  swapInterval_ = interval;
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1) SDL_GL_SetSwapInterval(1);
}

void GlWindow::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Without a window manager nobody else puts the old size back.
  if (!fullscreen_ && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

}  // namespace eng
