/*
 * Builds interface objects from a few primitives: element, stretched and topLeft create a child
 * with a RectTransform, paint and write add an Image or a Text to it, and the larger helpers
 * combine these. Backgrounds are created before what lies on them, because creation order is
 * drawing order. Child names such as "Card" and "Label" are part of the contract, as scene code
 * looks children up by them. The helpers keep no state between calls.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/physics/OnScreenControls.h"
#include "platform/physics/PadsVisibility.h"

namespace kit {

using eng::Object;
using eng::Vec2;

// Leaves anchors and pivot at their defaults, which placing by the centre relies on; pin and
// topLeft change them afterwards.
Object& element(Object& parent, const std::string& name, Vec2 centre, Vec2 size) {
  Object& o = Object::create(name, &parent);
  auto& rt = o.add<eng::RectTransform>();
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  return o;
}

Object& stretched(Object& parent, const std::string& name) {
  Object& o = Object::create(name, &parent);
  auto& rt = o.add<eng::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
  // exactly as large as the parent, even after it resizes.
  rt.sizeDelta = {0, 0};
  return o;
}

Object& topLeft(Object& parent, const std::string& name, Vec2 offset, Vec2 size) {
  Object& o = element(parent, name, offset, size);
  auto* rt = o.get<eng::RectTransform>();
  // The pivot moves to the corner along with the anchors. As y grows upwards, an offset into the
  // parent has a negative y, such as {16, -16}.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  return o;
}

void pin(Object& o, Vec2 anchor, Vec2 parentSize) {
  auto* rt = o.get<eng::RectTransform>();
  // Worked out before the anchors are overwritten. Arrows at (-470, -260) tied to {0, 0} give a
  // shift of (-640, -360) and end at (170, 100) from the bottom-left corner. Only anchorMin is
  // read, so the element must be anchored to a single point.
  const Vec2 shift{(anchor.x - rt->anchorMin.x) * parentSize.x, (anchor.y - rt->anchorMin.y) * parentSize.y};
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = rt->anchoredPosition - shift;
}

eng::Image& paint(Object& o, eng::Color c, bool catchesPointers) {
  auto& image = o.add<eng::Image>();
  image.color = c;
  image.raycastTarget = catchesPointers;
  return image;
}

eng::Text& write(Object& o, const std::string& text, int size, eng::Text::Align align) {
  auto& t = o.add<eng::Text>();
  t.text = text;
  t.alignment = align;
  t.color = kInk;
  // Writing lets pointers through, so a click on a caption reaches the button under it.
  t.raycastTarget = false;
  t.setFontSize(size);
  return t;
}

eng::Color inkOn(eng::Color fill) {
  // Weighs the channels by how bright the eye finds them and ignores alpha. kGold comes to about
  // 0.81 and gets dark ink; kAction comes to about 0.64 and keeps white.
  const float luminance = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
  return luminance > 0.7f ? kDarkInk : kInk;  // white on gold or white would not read
}

eng::Button& button(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& caption,
                    eng::Color c, const std::string& icon) {
  Object& o = element(parent, name, centre, size);
  paint(o, c).sprite = "rounded";
  auto& b = o.add<eng::Button>();
  const eng::Color ink = inkOn(c);
  if (icon.empty()) {
    write(element(o, "Label", {0, 0}, size), caption).color = ink;
    return b;
  }
  // On a 190 x 64 button the icon is 30 wide and spans -79 to -49, and the label spans -45 to 91,
  // 4 units clear of the icon and of the right edge. Without a caption the icon is centred.
  const float side = std::min(size.y * 0.5f, 30.0f);
  const bool iconOnly = caption.empty();
  const float iconX = iconOnly ? 0 : -size.x / 2 + side * 0.5f + 16;
  paint(element(o, "Icon", {iconX, 0}, {side, side}), ink, false).sprite = icon;
  if (!iconOnly) write(element(o, "Label", {side * 0.5f + 8, 0}, {size.x - side - 24, size.y}), caption).color = ink;
  return b;
}

Object& card(Object& panel, Vec2 size) {
  Object& c = element(panel, "Card", {0, 0}, size);
  paint(c, kCard).sprite = "rounded";
  paint(element(c, "TitleBar", {0, size.y / 2 - kTitleBarHeight / 2}, {size.x, kTitleBarHeight}), kTitleBar, false).sprite =
      "rounded";
  return c;
}

Object& cardTitle(Object& parent, const std::string& title, Vec2 cardSize, int fontSize) {
  // The same height as the bar drawn in card: 250 - 40 = 210 for a card 500 high. Both must be
  // given the same card size, or the title leaves its bar.
  return label(parent, "Title", {0, cardSize.y / 2 - kTitleBarHeight / 2}, {cardSize.x - 40, kTitleBarHeight}, title,
               fontSize);
}

float besideCard(float cardWidth, float width, int side) {
  // For a card 680 wide and a box 180 wide on the right this is 340 + 10 + 90 = 440, so the box
  // spans 350 to 530.
  return static_cast<float>(side) * (cardWidth / 2 + kGap + width / 2);
}

Object& label(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text, int fontSize) {
  Object& o = element(parent, name, centre, size);
  write(o, text, fontSize);
  return o;
}

eng::Button& opButton(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& caption,
                      eng::Color c, Object& target, const std::string& component, const std::string& operation,
                      eng::Value argument) {
  eng::Button& b = button(parent, name, centre, size, caption, c);
  b.onClick.bind(target, component, operation, std::move(argument));
  return b;
}

eng::Slider& stepSlider(Object& parent, const std::string& name, Vec2 centre, Vec2 size, int steps, Object& target,
                        const std::string& component, const std::string& operation, eng::Color track, eng::Color fill) {
  Object& o = element(parent, name, centre, size);
  paint(o, track).sprite = "rounded";
  auto& slider = o.add<eng::Slider>();
  slider.setMaxValue(static_cast<float>(steps));
  slider.setWholeNumbers(true);
  // Bar and handle get no placing of their own here; the slider positions them through fillRect
  // and handleRect.
  Object& bar = element(o, "Fill", {}, {0, 0});
  paint(bar, fill, false).sprite = "rounded";
  Object& handle = element(o, "Handle", {}, {size.y * 0.9f, size.y * 0.9f});
  paint(handle, kInk, false).sprite = "circle";
  slider.fillRect = bar.get<eng::RectTransform>();
  slider.handleRect = handle.get<eng::RectTransform>();
  // Bound last, so setting up the range above cannot call the operation.
  slider.onValueChanged.bind(target, component, operation);
  return slider;
}

Object& panel(Object& parent, const std::string& name, eng::Color c, const std::string& title, Vec2 cardSize) {
  Object& o = stretched(parent, name);
  paint(o, c);
  o.add<eng::FocusGroup>();  // arrows and Enter work its buttons
  card(o, cardSize);
  cardTitle(o, title, cardSize);
  return o;
}

Object& gameTitle(Object& parent, Vec2 centre) {
  Object& o = element(parent, "GameTitle", centre, {800, 170});
  write(element(o, "Name", {0, 30}, {800, 110}), "BUSLINE", 96).color = kGold;
  label(o, "Tagline", {0, -55}, {800, 40}, "CITY BUS DRIVER", 30);
  return o;
}

eng::Text& coinBadge(Object& parent, const std::string& name, Vec2 centre) {
  Object& badge = element(parent, name, centre, {210, 56});
  paint(badge, kTile, false).sprite = "rounded";
  Object& icon = element(badge, "CoinIcon", {-75, 0}, {42, 42});
  paint(icon, kGold, false).sprite = "circle";
  write(element(icon, "Mark", {0, 0}, {42, 42}), "C", 26).color = kGoldRim;
  // The zero is a placeholder until the caller writes the balance through the returned label.
  return write(element(badge, "Balance", {25, 0}, {150, 50}), "0", 30);
}

void cancelWith(Object& panel, eng::Button& cancel) {
  // Reuses the group that kit::panel adds, so such a panel does not end up with two.
  auto* group = panel.get<eng::FocusGroup>();
  (group ? *group : panel.add<eng::FocusGroup>()).cancel = &cancel;
}

Object& screenCanvas(const std::string& name, int sortingOrder) {
  Object& o = Object::create(name);
  o.add<eng::Canvas>().sortingOrder = sortingOrder;
  auto& scaler = o.add<eng::CanvasScaler>();
  scaler.mode = eng::CanvasScaler::Mode::ScaleWithScreenSize;
  scaler.setReferenceResolution(kScreenSize);
  // Weighs width and height equally, so the canvas keeps the area of 1280 x 720 whatever the
  // screen's shape: at 5:4 it is about 1073 x 859.
  scaler.setMatchWidthOrHeight(0.5f);
  return o;
}

DrivingControls drivingControls(Object& panel, eng::Color c) {
  auto hold = [&](Object& parent, const std::string& name, Vec2 centre, Vec2 size,
                  const std::string& caption) -> eng::HoldControl& {
    Object& o = element(parent, name, centre, size);
    paint(o, c);
    write(element(o, "Label", {0, 0}, size), caption, 26);
    return o.add<eng::HoldControl>();
  };
  auto& feed = panel.add<eng::OnScreenControlsPanel>();
  // Arrows and wheel overlap in the bottom-left corner, so they work as alternatives; the feed
  // gets them as two separate sets.
  Object& arrows = element(panel, "ArrowControls", {-470, -260}, {280, 120});
  pin(arrows, {0, 0});
  feed.arrowSet = &arrows;
  feed.left = &hold(arrows, "Left", {-70, 0}, {110, 110}, "<");
  feed.right = &hold(arrows, "Right", {70, 0}, {110, 110}, ">");
  Object& wheel = element(panel, "SteeringWheel", {-470, -230}, {220, 220});
  pin(wheel, {0, 0});
  paint(wheel, c).sprite = "circle";
  write(element(wheel, "Spoke", {0, 70}, {30, 60}), "|", 40);  // shows the wheel's turn
  feed.wheel = &wheel.add<eng::SteeringWheelControl>();
  feed.wheelSet = &wheel;
  feed.gas = &hold(panel, "Gas", {570, -240}, {100, 170}, "GAS");
  pin(feed.gas->object(), {1, 0});
  eng::HoldControl& brake = hold(panel, "Brake", {0, 0}, {110, 120}, "BRAKE");
  auto* brakeRect = brake.object().get<eng::RectTransform>();
  // Anchored at a fraction of the panel instead of pinned, because pin would leave a position
  // other than the (0, 0) that is the brake's home. On the reference screen this is 435 right of
  // the centre and 266 below it, left of the gas.
  brakeRect->anchorMin = brakeRect->anchorMax = {0.84f, 0.13f};
  feed.brake = &brake;
  panel.add<eng::PadsVisibility>().pads = {&arrows, &wheel, &feed.gas->object(), &brake.object()};
  return {&arrows, &wheel, &feed.gas->object(), &brake.object()};
}

}  // namespace kit
