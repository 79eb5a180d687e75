/*
 * Picks where a notice sits by testing candidate positions against the screen boxes of the buttons
 * that can be pressed at that moment. It gathers those boxes from the UI's draw order, keeps the
 * current position if it is a clear candidate, and otherwise moves the rect to each candidate in
 * turn and measures it there.
 */
#include "ads/NoticePlacement.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycast.h"

namespace {

struct Box {
  eng::Vec2 lo, hi;
  // The comparisons are strict, so boxes that only share an edge do not overlap: x from 0 to 10 is
  // clear of x from 10 to 20.
  bool overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

Box screenBox(const eng::UiFrame& f) {
  // The limits start inverted so that the first corner replaces both lo and hi.
  Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const eng::Vec2& c : f.screenCorners()) {
    b.lo = {std::min(b.lo.x, c.x), std::min(b.lo.y, c.y)};
    b.hi = {std::max(b.hi.x, c.x), std::max(b.hi.y, c.y)};
  }
  return b;
}

}  // namespace

void NoticePlacement::place() {
  auto* rect = object().get<eng::RectTransform>();
  if (!rect || places.empty()) return;
  // The buttons a tap could press: those under another panel's backdrop do not count.
  const std::vector<eng::UiElement> order = eng::UiLayout::drawOrder();
  const eng::UiTargets targets(order);
  std::vector<Box> buttons;
  for (const eng::UiElement& e : order) {
    const auto* b = e.object->get<eng::Button>();
    if (b && b->isActiveAndEnabled() && b->interactable() && e.frame.rectSize.x > 0 && e.frame.rectSize.y > 0 &&
        targets.buttonAt(e.frame.screenCenter()) == b)
      buttons.push_back(screenBox(e.frame));
  }
  auto clear = [&](eng::Vec2 at) {
    // The test really moves the rect, so a clear place is already applied when this returns true,
    // and after a run of failures the position has to be set again.
    rect->anchoredPosition = at;
    const Box mine = screenBox(eng::UiLayout::frameOf(object()));
    return std::none_of(buttons.begin(), buttons.end(), [&](const Box& b) { return b.overlaps(mine); });
  };
  // Where it is stays while it is clear; otherwise the first clear place, else the first place.
  const eng::Vec2 now = rect->anchoredPosition;
  if (std::find(places.begin(), places.end(), now) != places.end() && clear(now)) return;
  for (const eng::Vec2& at : places)
    if (clear(at)) return;
  rect->anchoredPosition = places.front();
}

ENG_REGISTER_TYPE(NoticePlacement);

void NoticePlacement::reflect(eng::TypeBuilder<NoticePlacement>& t) { t.field("places", &NoticePlacement::places); }
