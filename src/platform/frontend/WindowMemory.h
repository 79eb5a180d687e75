// The window's place remembered between runs: its size and position (when not full screen)
// and whether it covers the screen, under "Window.width", "Window.height", "Window.x",
// "Window.y" and "Window.fullscreen" in the preference store. A remembered size larger than
// the screen is clamped to it, and a position that would put the window off the screen is
// dropped (the window is centred).
#pragma once

#include <optional>

namespace eng {

class PreferenceStore;

struct WindowPlace {
  int width = 1280, height = 720;
  std::optional<int> x, y;
  bool fullscreen = false;
};

struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The stored place, or `fallback` for what was never stored.
WindowPlace recallWindow(const PreferenceStore& store, const WindowPlace& fallback);
// The place fitted to the screen, as described above.
WindowPlace fitToScreen(WindowPlace place, const ScreenArea& screen);
void rememberWindow(PreferenceStore& store, const WindowPlace& place);

}  // namespace eng
