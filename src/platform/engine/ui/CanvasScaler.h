// How a canvas's units map to screen pixels: a constant factor, or scaled with the screen
// against a reference resolution, matching its width, its height or a blend of both.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class CanvasScaler : public Component {
 public:
  enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

  Mode mode = Mode::ConstantPixelSize;

  // Screen pixels per canvas unit on a screen of the given size, times the player's
  // interface scale for canvases that scale with the screen.
  float factorFor(float screenWidth, float screenHeight) const;

  // The player's interface scale (a setting), 0.5 to 2; 1 by default. Stored in percent
  // under kUiScaleKey; the window applies the stored one when it opens.
  static constexpr const char* kUiScaleKey = "UiScale";
  static void setUserScale(float s);
  static float userScale();

  float scaleFactor() const { return scaleFactor_; }
  Vec2 referenceResolution() const { return reference_; }
  float matchWidthOrHeight() const { return match_; }
  // Refused values (not positive, not finite) are reported in the log and change nothing.
  void setScaleFactor(float f);
  void setReferenceResolution(Vec2 r);
  void setMatchWidthOrHeight(float m);  // clamped to 0 (width) .. 1 (height)

  static void reflect(TypeBuilder<CanvasScaler>& t);

 private:
  std::string trySetScaleFactor(float f);
  std::string trySetReferenceResolution(Vec2 r);
  std::string trySetMatch(float m);
  std::string modeName() const;
  std::string trySetModeName(std::string name);
  void report(const std::string& refusal) const;

  float scaleFactor_ = 1;
  Vec2 reference_{800, 600};
  float match_ = 0;
};

}  // namespace eng
