// A panel screen shows the same picture frame after frame: its cameras only clear, and the
// interface's draw lists do not change. Such a frame is copied from a kept picture instead of
// drawn again: on llvmpipe the panel's blended layers cost several times the copy. Anything that
// changes the draw lists (a label, a colour, a star popping in, hover, focus) or the clears
// makes the frame draw afresh, on the frame it changes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imgui.h"
#include "platform/engine/Math.h"
#include "platform/frontend/KeptPicture.h"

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
  void draw(int width, int height, const std::optional<std::vector<Color>>& clears, const ImDrawData& ui,
            const std::function<void()>& drawAll);
  // Whether the last draw() was a copy of the kept picture.
  bool copied() const { return copied_; }

 private:
  std::vector<unsigned char> last_, next_;  // what the last frame drew, and this one
  StillFrame() = default;
  std::unique_ptr<KeptPicture> kept_;
  bool keeps_ = false;  // kept_ holds last_'s picture
  bool copied_ = false;
};

}  // namespace eng
