/*
 * Glides an element between two stored positions, a resting target and a moving one, both taken
 * from its transform in created(). OpenWindow() throws the moving position off screen along the
 * slide's axis, and frame() then draws it back towards the target and writes it to the transform.
 * created() has to run first, because the off-screen start is computed from the position it
 * captured.
 */
#include "menu/ui/UI_SlideIn.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Object.h"

namespace {

// Serves both directions, naming the current type and setting it from a name, so a new SlideType
// needs an entry here and a larger count.
constexpr eng::EnumNames<SlideType, 4> kSlideTypes{{{{SlideType::FromBottom, "FromBottom"},
                                                     {SlideType::FromTop, "FromTop"},
                                                     {SlideType::FromLeft, "FromLeft"},
                                                     {SlideType::FromRight, "FromRight"}}}};

float screenWidth() { return static_cast<float>(eng::Engine::current().device.screenWidth); }
float screenHeight() { return static_cast<float>(eng::Engine::current().device.screenHeight); }

}  // namespace

void UI_SlideIn::created() {
  rectObject = object().get<eng::RectTransform>();
  if (!rectObject) return;
  anchoredPosition = rectObject->anchoredPosition;
  startingPosition = anchoredPosition;
}

void UI_SlideIn::shown() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
  switch (slideType) {
    // On a screen 1080 high with y = 100, FromBottom starts at -1080 - 100 = -1180 and FromTop at
    // 100 + 1080 = 1180, mirror images about zero.
    case SlideType::FromBottom: startingPosition.y = -screenHeight() - startingPosition.y; break;
    case SlideType::FromTop: startingPosition.y = startingPosition.y + screenHeight(); break;
    case SlideType::FromLeft: startingPosition.x = -screenWidth() - startingPosition.x; break;
    case SlideType::FromRight: startingPosition.x = startingPosition.x + screenWidth(); break;
  }
  // Written here as well as in frame(), so the element leaves its resting place at once instead of
  // at the next frame.
  if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::frame() {
  // Only the slide's own axis moves; the other keeps the value captured in created(). The step has
  // no time factor, so the glide's length in seconds depends on the frame rate.
  if (horizontal()) startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
  else startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
  if (rectObject) rectObject->anchoredPosition = startingPosition;
}

// Only y is glided for vertical slides, so this carries those up and out of view; the new
// resting place stays for later showings.
void UI_SlideIn::CloseWindow() { anchoredPosition.y = 1.25f * screenHeight(); }

// With t = 0.2, h = 0.04 × 2.6 = 0.104, so a glide from -1180 to 100 first moves 1280 × 0.104,
// about 133 units. The clamp keeps h within 0 to 1: at 0 nothing moves, at 1 the target is reached
// in one step.
float UI_SlideIn::smoothStep(float from, float to, float t) {
  const float s = std::clamp(t, 0.0f, 1.0f);
  const float h = s * s * (3 - 2 * s);
  return to * h + from * (1 - h);
}

std::string UI_SlideIn::slideTypeName() const { return kSlideTypes.name(slideType); }
std::string UI_SlideIn::trySetSlideTypeName(std::string name) { return kSlideTypes.assign(name, slideType); }

ENG_REGISTER_TYPE(UI_SlideIn);

void UI_SlideIn::reflect(eng::TypeBuilder<UI_SlideIn>& t) {
  t.property("slideType", &UI_SlideIn::slideTypeName, &UI_SlideIn::trySetSlideTypeName)
      .field("rectObject", &UI_SlideIn::rectObject)
      .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
      .field("startingPosition", &UI_SlideIn::startingPosition)
      .field("smooth", &UI_SlideIn::smooth)
      .field("tempPosition", &UI_SlideIn::tempPosition)
      .op("OpenWindow", &UI_SlideIn::OpenWindow)
      .op("CloseWindow", &UI_SlideIn::CloseWindow);
}
