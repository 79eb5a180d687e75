#include "platform/engine/ui/UiRaycast.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UiLayout.h"

namespace eng {

namespace {
// Calls `f` for each hit, topmost first, until it returns false.
template <typename F>
void forEachHit(const std::vector<UiElement>& elements, Vec2 p, const F& f) {
  for (size_t i = elements.size(); i-- > 0;) {
    const UiElement& e = elements[i];
    if (!e.frame.contains(p)) continue;
    // Its graphics, last first, read in place: a notice asks this for every button a frame.
    const auto& components = e.object->components();
    for (size_t g = components.size(); g-- > 0;) {
      Graphic* graphic = detail::asA<Graphic>(*components[g]);
      if (graphic && graphic->catchesPointers() && !f(UiHit{e.object, graphic})) return;
    }
  }
}
}  // namespace

std::optional<UiHit> UiRaycast::top(Vec2 screenPoint) { return top(UiLayout::drawOrder(), screenPoint); }

std::optional<UiHit> UiRaycast::top(const std::vector<UiElement>& drawOrder, Vec2 screenPoint) {
  std::optional<UiHit> hit;
  forEachHit(drawOrder, screenPoint, [&](const UiHit& h) {
    hit = h;
    return false;
  });
  return hit;
}

std::vector<UiHit> UiRaycast::all(Vec2 screenPoint) {
  std::vector<UiHit> hits;
  forEachHit(UiLayout::drawOrder(), screenPoint, [&](const UiHit& h) {
    hits.push_back(h);
    return true;
  });
  return hits;
}

bool UiRaycast::reaches(const Object& o, Vec2 screenPoint) {
  auto hit = top(screenPoint);
  for (const Object* p = hit ? hit->object : nullptr; p; p = p->parent())
    if (p == &o) return true;
  return false;
}

namespace {
Button* nearestButton(const std::optional<UiHit>& hit) {
  for (Object* p = hit ? hit->object : nullptr; p; p = p->parent())
    if (auto* b = p->get<Button>()) return b;
  return nullptr;
}
}  // namespace

Button* UiRaycast::buttonAt(const std::vector<UiElement>& drawOrder, Vec2 screenPoint) {
  return nearestButton(top(drawOrder, screenPoint));
}

// An element whose frame cannot be inverted contains no point; one without a graphic that
// catches pointers is never hit: both are left out.
UiTargets::UiTargets(const std::vector<UiElement>& drawOrder) {
  for (size_t i = drawOrder.size(); i-- > 0;) {
    const UiElement& e = drawOrder[i];
    const auto fromScreen = e.frame.toScreen.inverse();
    if (!fromScreen) continue;
    const auto& components = e.object->components();
    for (size_t g = components.size(); g-- > 0;) {
      Graphic* graphic = detail::asA<Graphic>(*components[g]);
      if (!graphic || !graphic->catchesPointers()) continue;
      targets_.push_back({&e, *fromScreen, graphic});
      break;
    }
  }
}

std::optional<UiHit> UiTargets::top(Vec2 screenPoint) const {
  for (const Target& t : targets_)
    if (t.element->frame.containsLocal(t.fromScreen.apply(screenPoint))) return UiHit{t.element->object, t.graphic};
  return std::nullopt;
}

Button* UiTargets::buttonAt(Vec2 screenPoint) const { return nearestButton(top(screenPoint)); }

}  // namespace eng
