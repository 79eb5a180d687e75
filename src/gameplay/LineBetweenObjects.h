// Stretches this interface image into a line between two interface elements, laid out again
// every physics step while both ends are shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace eng {
class Object;
}

class LineBetweenObjects : public eng::Component {
 public:
  eng::Vec3 offset;                      // added to the line's centre
  eng::Ref<eng::RectTransform> object1;  // the left end, once SetObjects has chosen
  eng::Ref<eng::RectTransform> object2;
  float sizeDeltaScale = 5;              // the line's thickness

  void firstFrame() override;
  void physicsStep() override;

  void SetObjects(eng::Ref<eng::Object> one, eng::Ref<eng::Object> two);

  // The slope of the line from `from` to `to` in degrees, from the plain arc tangent of dy / dx:
  // always between -90 and 90, and ±90 when both ends share an x.
  static float slopeDegrees(eng::Vec2 from, eng::Vec2 to);

  static void reflect(eng::TypeBuilder<LineBetweenObjects>& t);

 private:
  void layOut();

  eng::Ref<eng::Image> image;
  eng::Ref<eng::RectTransform> rectTransform;
};
