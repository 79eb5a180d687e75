// Slides an interface element in from one screen away whenever it is shown. The glide covers
// the same share of the remaining distance every frame, so it eases in without overshooting.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/RectTransform.h"

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn : public eng::Component {
 public:
  SlideType slideType = SlideType::FromBottom;
  eng::Ref<eng::RectTransform> rectObject;
  eng::Vec2 anchoredPosition;  // where the element rests: the glide's target
  eng::Vec2 startingPosition;  // where it is during the glide
  float smooth = 0.2f;         // share of the way covered per frame, through a smooth step
  eng::Vec2 tempPosition;      // authored with the scenes; nothing reads it

  void created() override;
  void shown() override;
  void frame() override;

  void OpenWindow();
  void CloseWindow();

  // from + (to - from) × h, h = 3s² − 2s³ with s = t clamped to 0..1.
  static float smoothStep(float from, float to, float t);

  static void reflect(eng::TypeBuilder<UI_SlideIn>& t);

 private:
  bool horizontal() const { return slideType == SlideType::FromLeft || slideType == SlideType::FromRight; }
  std::string slideTypeName() const;
  std::string trySetSlideTypeName(std::string name);
};
