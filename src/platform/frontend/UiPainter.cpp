/*
 * Walks the interface elements in drawing order and turns their images, texts, sliders and
 * scrollbars into ImGui primitives. Each element gets a FramePen, which maps its local rectangle
 * to the screen and flips y, so the paint functions work in local coordinates with y up. Flat
 * shapes all end in FramePen::fan, whose vertices carry the texture coordinate that UiGlRenderer
 * draws without the atlas, while text goes through ImGui's font. The hover point is shared state,
 * to be set before painting.
 */
#include "platform/frontend/UiPainter.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "imgui.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ImageFill.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/frontend/UiGlRenderer.h"
#include "platform/frontend/UiSprites.h"
#include "platform/frontend/UiTextLayout.h"

namespace eng {

namespace {

// Shared by all painters, in the same top-left pixels as FramePen::bounds, so the two compare
// without a flip.
std::optional<Vec2> g_hover;

ImU32 toImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// A factor above 1 may push a channel past 1; toImColor's conversion clamps it.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Holds references to the list and the frame, so it must not outlive them; paint makes one per
// element.
class FramePen {
 public:
  FramePen(ImDrawList& list, const UiFrame& frame, float screenHeight)
      : list_(list), frame_(frame), height_(screenHeight) {}

  // With a screen height of 720, a point at y = 700 lands 20 pixels from the top.
  ImVec2 toPixels(Vec2 local) const {
    Vec2 s = frame_.toScreen.apply(local);
    return {s.x, height_ - s.y};
  }

  // A fan around its first point, without anti-aliased seams between its triangles, in a
  // flat colour (no texture fetch per pixel).
  void fan(const std::vector<Vec2>& points, Color c) const {
    // n points give n - 2 triangles: five give (0,1,2), (0,2,3) and (0,3,4). The fan does not
    // close itself, so an outline running right round its hub must repeat its first rim point.
    if (points.size() < 3 || c.a <= 0) return;
    const ImU32 col = toImColor(c);
    const ImVec2 uv = UiGlRenderer::solidUv();
    const int triangles = static_cast<int>(points.size()) - 2;
    list_.PrimReserve(triangles * 3, static_cast<int>(points.size()));
    // Read after PrimReserve, which may start a new vertex offset and set the index back to zero,
    // and before PrimWriteVtx, which advances it. The writes below must match the reserved counts
    // exactly.
    const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (Vec2 p : points) list_.PrimWriteVtx(toPixels(p), uv, col);
    for (int i = 0; i < triangles; ++i) {
      list_.PrimWriteIdx(base);
      list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
      list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
    }
  }

  void rect(Vec2 lo, Vec2 hi, Color c) const { fan({lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, c); }

  // The frame's rectangle as an upright box in top-left pixels (text is not rotated).
  void bounds(ImVec2& min, ImVec2& max) const {
    const Vec2 lo = frame_.rectMin, hi = frame_.rectMin + frame_.rectSize;
    // Starts inside out, so the first corner replaces both limits. All four corners count because
    // a turned frame can have its extremes at any of them.
    min = ImVec2(1e30f, 1e30f);
    max = ImVec2(-1e30f, -1e30f);
    for (Vec2 corner : {lo, Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}}) {
      ImVec2 p = toPixels(corner);
      min = ImVec2(std::fmin(min.x, p.x), std::fmin(min.y, p.y));
      max = ImVec2(std::fmax(max.x, p.x), std::fmax(max.y, p.y));
    }
  }

  // The square root of the area factor: stretching by 2 and 8 gives a determinant of 16 and a
  // scale of 4. The absolute value lets mirrored frames through.
  float scale() const { return std::sqrt(std::fabs(frame_.toScreen.determinant())); }
  Vec2 lo() const { return frame_.rectMin; }
  Vec2 hi() const { return frame_.rectMin + frame_.rectSize; }
  ImDrawList& list() const { return list_; }

 private:
  ImDrawList& list_;
  const UiFrame& frame_;
  float height_;
};

// The filled part of a round image: a slice of the ellipse (dials, timers).
void paintRoundFill(const FramePen& g, const Image& image, Color c) {
  // Only the first two points are used: the hub and the rim point where the fill starts. A quarter
  // filled clockwise sweeps -pi/2 from there.
  const std::vector<Vec2> rect = imageFillShape(image, g.lo(), g.hi());
  if (rect.size() < 2) return;
  const Vec2 centre = rect[0], start = rect[1] - centre;
  const float sweep = 2 * kPi * image.fillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
  g.fan(pieOutline(g.lo(), g.hi(), std::atan2(start.y, start.x), sweep), c);
}

// Needs a Selectable on the image's own object; a pressed or disabled one does not light up. The
// far edges are excluded, so neighbours sharing an edge do not both light.
bool hovered(const FramePen& g, const Object& o) {
  const std::optional<Vec2> at = UiPainter::hoverPoint();
  if (!at) return false;
  const Selectable* s = o.get<Selectable>();
  if (!s || !s->interactable() || s->pressed()) return false;
  ImVec2 min, max;
  g.bounds(min, max);
  return at->x >= min.x && at->x < max.x && at->y >= min.y && at->y < max.y;
}

void paintImage(const FramePen& g, const Image& image) {
  Color c = image.drawColor();
  // The added 0.04 lets even black brighten; a channel of 0.5 becomes 0.615.
  if (hovered(g, image.object())) c = {std::fmin(1.0f, c.r * 1.15f + 0.04f), std::fmin(1.0f, c.g * 1.15f + 0.04f),
                                       std::fmin(1.0f, c.b * 1.15f + 0.04f), c.a};
  // Sprites are drawn, not loaded (UiSprites.h).
  if (image.fillMethod == Image::FillMethod::Radial360 && image.sprite == "circle") {
    paintRoundFill(g, image, c);
    return;
  }
  // Partly filled images skip the sprite's outline and take the shape from imageFillShape.
  if (image.fillMethod == Image::FillMethod::None) {
    const std::vector<Outline> shapes = spriteOutlines(image.sprite, g.lo(), g.hi());
    for (const Outline& shape : shapes) g.fan(shape, c);
    if (image.sprite == "coin") {  // the face inside the rim, a shade lighter
      const Vec2 inset = (g.hi() - g.lo()) * 0.14f;
      g.fan(pieOutline(g.lo() + inset, g.hi() - inset, 0, 2 * kPi * 1.03f), scaled(c, 1.18f));
    }
    // A name without outlines falls through to the plain shape below.
    if (!shapes.empty()) return;
  }
  g.fan(imageFillShape(image, g.lo(), g.hi()), c);
}

void paintText(const FramePen& g, const Text& text, ImFont& font) {
  if (text.text.empty()) return;
  const Color c = text.drawColor();
  if (c.a <= 0) return;
  ImVec2 min, max;
  g.bounds(min, max);
  const float size = static_cast<float>(text.fontSize()) * g.scale();
  // Written as a negation so that a size that is not a number is turned away too.
  if (!(size >= 1)) return;
  const ImU32 col = toImColor(c);
  // The layout runs from the top down, so the vertical alignment is turned over: 0.25 is passed as
  // 0.75.
  for (const TextLine& line :
       layoutText(font, size, text.text, {min.x, min.y}, {max.x, max.y}, text.horizontalAlignment(),
                  1 - text.verticalAlignment())) {
    g.list().AddText(&font, size, ImVec2(line.topLeft.x, line.topLeft.y), col, line.text.data(),
                     line.text.data() + line.text.size());
  }
}

// Along `d`, the part of lo..hi between shares `from` and `to`.
void span(Vec2 lo, Vec2 hi, float from, float to, SlideDirection d, Vec2& outLo, Vec2& outHi) {
  const bool vertical = d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom;
  const bool reversed = d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
  // Reversed directions measure from the far end: 0 to 0.3 becomes 0.7 to 1. Bottom to top is not
  // reversed, since local y grows upward.
  if (reversed) {
    const float f = 1 - to;
    to = 1 - from;
    from = f;
  }
  outLo = lo;
  outHi = hi;
  if (vertical) {
    outLo.y = lo.y + (hi.y - lo.y) * from;
    outHi.y = lo.y + (hi.y - lo.y) * to;
  } else {
    outLo.x = lo.x + (hi.x - lo.x) * from;
    outHi.x = lo.x + (hi.x - lo.x) * to;
  }
}

// Controls authored without part images still need a visible track and handle.
const Color kTrack{0.16f, 0.17f, 0.2f, 0.85f};
const Color kFill{0.3f, 0.62f, 0.95f, 1};
const Color kHandle{0.93f, 0.94f, 0.96f, 1};
const Color kFocusRing{1, 0.92f, 0.45f, 1};

Color controlLook(const Selectable& s, Color base) {
  // Tested first, so a disabled control looks faded even while pressed.
  if (!s.interactable()) return {base.r, base.g, base.b, base.a * 0.5f};
  return s.pressed() ? scaled(base, 0.78f) : base;
}

void paintSlider(const FramePen& g, const Slider& slider) {
  if (slider.fillRect || slider.handleRect) return;  // its part images draw it
  const float t = slider.normalizedValue();
  g.rect(g.lo(), g.hi(), controlLook(slider, kTrack));
  Vec2 lo, hi;
  span(g.lo(), g.hi(), 0, t, slider.direction, lo, hi);
  g.rect(lo, hi, controlLook(slider, kFill));
  constexpr float kKnob = 0.04f;
  // The knob reaches 0.04 of the track to each side and is cut at the ends: t = 0.5 covers 0.46 to
  // 0.54, t = 0 only 0 to 0.04. It is painted last to lie over the fill.
  span(g.lo(), g.hi(), std::fmax(0.0f, t - kKnob), std::fmin(1.0f, t + kKnob), slider.direction, lo, hi);
  g.rect(lo, hi, controlLook(slider, kHandle));
}

void paintScrollbar(const FramePen& g, const Scrollbar& bar) {
  if (bar.handleRect) return;
  g.rect(g.lo(), g.hi(), controlLook(bar, kTrack));
  // The handle travels only the part of the track it does not cover: size 0.25 at value 1 spans
  // 0.75 to 1.
  const float from = bar.value() * (1 - bar.size());
  Vec2 lo, hi;
  span(g.lo(), g.hi(), from, from + bar.size(), bar.direction, lo, hi);
  g.rect(lo, hi, controlLook(bar, kHandle));
}

// The keyboard focus: a bright ring just outside the button.
void paintFocusRing(const FramePen& g) {
  ImVec2 min, max;
  g.bounds(min, max);
  // The line is 2 * pad thick and centred pad outside the box, so it runs from the element's edge
  // outward: about 6 pixels at scale 1, and at least 3 at small scales.
  const float pad = 3 * std::fmax(g.scale(), 0.5f);
  g.list().AddRect(ImVec2(min.x - pad, min.y - pad), ImVec2(max.x + pad, max.y + pad), toImColor(kFocusRing), 2 * pad, 0,
                   2 * pad);
}

}  // namespace

void UiPainter::setHoverPoint(std::optional<Vec2> topLeftPixels) { g_hover = topLeftPixels; }
std::optional<Vec2> UiPainter::hoverPoint() { return g_hover; }

void UiPainter::paint(ImDrawList& list, float screenHeight) const {
  const std::vector<UiElement> order = UiLayout::drawOrder();
  const Button* focus = UiFocus::resolve(order);
  for (const UiElement& e : order) {
    const FramePen g(list, e.frame, screenHeight);
    // Painted before the element's own components, which therefore lie over the ring where they
    // meet.
    if (focus && &focus->object() == e.object) paintFocusRing(g);
    for (const auto& c : e.object->components()) {
      if (!c->isActiveAndEnabled()) continue;
      // A component is painted by the first type that matches and other kinds are passed over; the
      // order of components on an object is their layering.
      if (auto* image = dynamic_cast<const Image*>(c.get())) paintImage(g, *image);
      else if (auto* text = dynamic_cast<const Text*>(c.get())) paintText(g, *text, font_);
      else if (auto* slider = dynamic_cast<const Slider*>(c.get())) paintSlider(g, *slider);
      else if (auto* bar = dynamic_cast<const Scrollbar*>(c.get())) paintScrollbar(g, *bar);
    }
  }
}

}  // namespace eng
