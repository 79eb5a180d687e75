/*
 * Asks GLX first, and EGL otherwise, for the age of the window's back buffer. The constructor
 * fills in a drawable or surface only after finding the extension in the driver's list, so
 * whichever of the two is set tells now() which query to make, and with neither set now() returns
 * nothing. The surface is looked up once, so the object answers for the one that was current at
 * construction.
 */
#include "platform/frontend/BackBufferAge.h"

#include <GL/glx.h>
#include <SDL2/SDL.h>

#include <cstring>

namespace eng {

namespace {

// EGL's entry points come through SDL, which has loaded EGL when it uses it: no EGL library
// is linked for the few machines that draw through it.
using GetCurrent = void* (*)();
using GetCurrentSurface = void* (*)(int which);
using QueryString = const char* (*)(void* display, int name);
using QuerySurface = unsigned (*)(void* display, void* surface, int attribute, int* value);
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDraw = 0x3059;
constexpr int kEglBufferAge = 0x313D;
constexpr int kGlxBackBufferAge = 0x20F4;

template <typename F>
F entry(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Accepts only whole space-separated names, since strstr alone would also match inside a longer
// one: searching for "ab" in "abc ab" rejects the first hit because 'c' follows it, and accepts
// the second.
bool listed(const char* extensions, const char* name) {
  if (!extensions) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + n, name))
    if ((p == extensions || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

BackBufferAge::BackBufferAge() {
  if (GLXContext context = glXGetCurrentContext()) {
    Display* display = glXGetCurrentDisplay();
    int screen = 0;
    if (!display || glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) return;
    if (!listed(glXQueryExtensionsString(display, screen), "GLX_EXT_buffer_age")) return;
    display_ = display;
    glxDrawable_ = glXGetCurrentDrawable();
    return;
  }
  // Not GLX, so SDL draws through EGL (Wayland, or X by EGL).
  auto currentDisplay = entry<GetCurrent>("eglGetCurrentDisplay");
  auto currentSurface = entry<GetCurrentSurface>("eglGetCurrentSurface");
  auto queryString = entry<QueryString>("eglQueryString");
  // Held as a plain pointer, so now() has to cast it back to QuerySurface before calling it.
  eglQuerySurface_ = reinterpret_cast<void*>(entry<QuerySurface>("eglQuerySurface"));
  if (!currentDisplay || !currentSurface || !queryString || !eglQuerySurface_) return;
  void* display = currentDisplay();
  if (!display || !listed(queryString(display, kEglExtensions), "EGL_EXT_buffer_age")) return;
  display_ = display;
  eglSurface_ = currentSurface(kEglDraw);
}

std::optional<unsigned> BackBufferAge::now() const {
  if (glxDrawable_) {
    unsigned age = 0;
    glXQueryDrawable(static_cast<Display*>(display_), glxDrawable_, kGlxBackBufferAge, &age);
    return age;
  }
  if (eglSurface_) {
    int age = 0;
    // A failed query falls through to the empty result rather than reporting age 0.
    if (reinterpret_cast<QuerySurface>(eglQuerySurface_)(display_, eglSurface_, kEglBufferAge, &age)) return age;
  }
  return std::nullopt;
}

}  // namespace eng
