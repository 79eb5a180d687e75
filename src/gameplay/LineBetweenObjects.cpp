#include "gameplay/LineBetweenObjects.h"

#include <cmath>
#include <utility>

#include "platform/engine/Object.h"

void LineBetweenObjects::firstFrame() {
  image = object().get<eng::Image>();
  rectTransform = object().get<eng::RectTransform>();
}

void LineBetweenObjects::SetObjects(eng::Ref<eng::Object> one, eng::Ref<eng::Object> two) {
  object1 = one ? one->get<eng::RectTransform>() : nullptr;
  object2 = two ? two->get<eng::RectTransform>() : nullptr;
  if (object1 && object2 && object1->localPosition().x > object2->localPosition().x) std::swap(object1, object2);
}

void LineBetweenObjects::physicsStep() {
  if (!object1 || !object2 || !rectTransform) return;
  // A hidden end leaves the line as it was last laid out.
  if (!object1->object().activeSelf() || !object2->object().activeSelf()) return;
  layOut();
}

void LineBetweenObjects::layOut() {
  const eng::Vec2 from = object1->localPosition();
  const eng::Vec2 to = object2->localPosition();
  // The interface is flat, so only the x and y of the offset move the line.
  rectTransform->setLocalPosition((from + to) * 0.5f + eng::Vec2{offset.x, offset.y});
  const eng::Vec2 d = to - from;
  rectTransform->sizeDelta = {std::hypot(d.x, d.y), sizeDeltaScale};
  // Ends in one place give no direction: the line keeps its last angle.
  if (d.x == 0 && d.y == 0) return;
  object().setLocalEuler({0, 0, slopeDegrees(from, to)});
}

float LineBetweenObjects::slopeDegrees(eng::Vec2 from, eng::Vec2 to) {
  return std::atan((to.y - from.y) / (to.x - from.x)) * eng::kRad2Deg;
}

ENG_REGISTER_TYPE(LineBetweenObjects);

void LineBetweenObjects::reflect(eng::TypeBuilder<LineBetweenObjects>& t) {
  t.field("offset", &LineBetweenObjects::offset)
      .field("object1", &LineBetweenObjects::object1)
      .field("object2", &LineBetweenObjects::object2)
      .field("image", &LineBetweenObjects::image)
      .field("rectTransform", &LineBetweenObjects::rectTransform)
      .field("sizeDeltaScale", &LineBetweenObjects::sizeDeltaScale)
      .op("SetObjects", &LineBetweenObjects::SetObjects);
}
