// A panel screen shows the same picture frame after frame: its cameras only clear, and the
// interface's draw lists do not change. Such a frame is copied from a kept picture instead of
// drawn again: on llvmpipe the panel's blended layers cost several times the copy. Anything that
// changes the draw lists (a label, a colour, a star popping in, hover, focus) or the clears
// makes the frame draw afresh, on the frame it changes. Where the window's back buffer is
// known to still hold the picture (WindowPicture.h), an unchanged frame is not drawn at all.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imgui.h"
#include "platform/engine/Math.h"
#include "platform/frontend/FrameOrigin.h"
#include "platform/frontend/KeptPicture.h"
#include "platform/frontend/WindowPicture.h"

namespace eng {

// The scene's whole picture when it is nothing but solid clears: each active camera's colour
// in drawing order (none: the window's black). Nothing when a camera draws a layer or the sky.
std::optional<std::vector<Color>> plainClears();

class StillFrame {
 public:
  static std::unique_ptr<StillFrame> create(std::string& error);

  // Into the bound framebuffer, `width`×`height`: by `drawAll` (scene, then interface), or by
  // a copy when `clears` and `ui` are what the last frame drew and its picture is kept. The
  // second frame in a row with the same picture draws into the kept one and copies it out.
  // A frame into the window (framebuffer 0) whose back buffer holds that picture is left as it is.
  void draw(int width, int height, const std::optional<std::vector<Color>>& clears, const ImDrawData& ui,
            const std::function<void()>& drawAll);
  FrameOrigin origin() const { return origin_; }
  // Something else was drawn into the window, or the window changed.
  void forgetWindow() { window_.forget(); }

 private:
  std::vector<unsigned char> last_, next_;  // what the last frame drew, and this one
  StillFrame() = default;
  std::unique_ptr<KeptPicture> kept_;
  WindowPicture window_;
  bool keeps_ = false;  // kept_ holds last_'s picture
  FrameOrigin origin_ = FrameOrigin::Drawn;
};

}  // namespace eng
