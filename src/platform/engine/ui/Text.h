// A text label: a string in a font at a size, aligned within the element's rectangle.
#pragma once

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

  std::string text;
  std::string font;  // empty: the window's default font
  Align alignment = Align::UpperLeft;

  int fontSize() const { return fontSize_; }
  void setFontSize(int size);  // a size below 1 is refused

  // 0 left, 0.5 centre, 1 right; and 0 bottom, 0.5 middle, 1 top.
  float horizontalAlignment() const;
  float verticalAlignment() const;

  static void reflect(TypeBuilder<Text>& t);

 private:
  std::string alignmentName() const;
  std::string trySetAlignmentName(std::string name);
  std::string trySetFontSize(int size);

  int fontSize_ = 14;
};

}  // namespace eng
