/*
 * Reads the window's place from the preference store, fits it to a screen and writes it back.
 * recallWindow() knows nothing of the screen, so its result needs fitToScreen() before use on a
 * screen that may have changed.
 */
#include "platform/frontend/WindowMemory.h"

#include <algorithm>

#include "platform/engine/PreferenceStore.h"

namespace eng {

namespace {
constexpr const char* kWidth = "Window.width";
constexpr const char* kHeight = "Window.height";
constexpr const char* kX = "Window.x";
constexpr const char* kY = "Window.y";
constexpr const char* kFullscreen = "Window.fullscreen";
constexpr int kSmallest = 320;  // a window too small to play in is not worth restoring
}  // namespace

WindowPlace recallWindow(const PreferenceStore& store, const WindowPlace& fallback) {
  WindowPlace p = fallback;
  p.width = std::max(kSmallest, store.getInt(kWidth, fallback.width));
  // The height's lower limit is the 16:9 partner of the smallest width: 320 * 9 / 16 = 180.
  p.height = std::max(kSmallest * 9 / 16, store.getInt(kHeight, fallback.height));
  if (store.hasKey(kX) && store.hasKey(kY)) {
    p.x = store.getInt(kX);
    p.y = store.getInt(kY);
  }
  p.fullscreen = store.getInt(kFullscreen, fallback.fullscreen ? 1 : 0) == 1;
  return p;
}

WindowPlace fitToScreen(WindowPlace p, const ScreenArea& s) {
  if (s.width <= 0 || s.height <= 0) return p;
  p.width = std::min(p.width, s.width);
  p.height = std::min(p.height, s.height);
  if (p.x && p.y) {
    // Tested with the size already clamped above. A window 1280 wide at x 700 ends at 1980, so on
    // a screen 1920 wide it loses both coordinates.
    const bool inside = *p.x >= s.x && *p.y >= s.y && *p.x + p.width <= s.x + s.width && *p.y + p.height <= s.y + s.height;
    if (!inside) p.x = p.y = std::nullopt;
  }
  return p;
}

void rememberWindow(PreferenceStore& store, const WindowPlace& p) {
  store.setInt(kFullscreen, p.fullscreen ? 1 : 0);
  if (p.fullscreen) return;  // the windowed place stays as it was before
  store.setInt(kWidth, p.width);
  store.setInt(kHeight, p.height);
  if (p.x && p.y) {
    store.setInt(kX, *p.x);
    store.setInt(kY, *p.y);
  }
}

}  // namespace eng
