// An image: a sprite (by name) drawn in the element's rectangle in the graphic's colour. With a
// fill method, only the share `fill` (0..1) of it is drawn: a bar growing from one side, or a
// clock hand sweeping from an origin (ImageFill.h gives the shape).
#pragma once

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left. A "circle" sprite fills along its ellipse (a pie slice).
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  bool fillClockwise = true;

  float fillAmount() const { return fill_; }
  void setFillAmount(float f);  // clamped to 0..1; a value that is not a number is refused
  int fillOrigin() const { return origin_; }
  void setFillOrigin(int origin);  // 0..3

  static void reflect(TypeBuilder<Image>& t);

 private:
  std::string trySetFill(float f);
  std::string trySetOrigin(int origin);
  std::string fillMethodName() const;
  std::string trySetFillMethodName(std::string name);
  void report(const std::string& refusal) const;

  float fill_ = 1;
  int origin_ = 0;
};

}  // namespace eng
