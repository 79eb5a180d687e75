// Moves a long row of interface elements across its view as its scroll bar's value goes from
// 0 to 1: at 0 the row's start shows, at 1 its end. A focus key that moves onto an element
// outside the view scrolls the row until it is in.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"

class ScrollContent : public eng::Component {
 public:
  eng::Ref<eng::Scrollbar> bar;
  eng::Ref<eng::RectTransform> content;  // its width is the view's
  float travel = 0;  // how far the row moves, in canvas units, from value 0 to value 1

  void lateFrame() override;

  static void reflect(eng::TypeBuilder<ScrollContent>& t);

 private:
  void followFocus();
};
