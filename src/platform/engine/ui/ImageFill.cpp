#include "platform/engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/Image.h"

namespace eng {

namespace {

std::vector<Vec2> box(Vec2 lo, Vec2 hi) { return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}; }

// Where a ray from the centre at `degrees` leaves the rectangle. Angles are measured in the
// rectangle's own square space, so a quarter fill always reaches a corner.
Vec2 edgePoint(Vec2 centre, Vec2 half, float degrees) {
  float r = degrees * kDeg2Rad;
  float dx = std::cos(r), dy = std::sin(r);
  float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
  return {centre.x + dx * k * half.x, centre.y + dy * k * half.y};
}

// A round image sweeps along its ellipse, in steps short enough to look smooth.
std::vector<Vec2> roundSweep(Vec2 centre, Vec2 half, float start, float sign, float sweep) {
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 5.0f)));
  std::vector<Vec2> fan{centre};
  for (int i = 0; i <= steps; ++i) {
    const float a = (start + sign * sweep * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    fan.push_back({centre.x + half.x * std::cos(a), centre.y + half.y * std::sin(a)});
  }
  return fan;
}

std::vector<Vec2> radial(const Image& image, Vec2 lo, Vec2 hi, float fill) {
  static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
  const float start = kStart[image.fillOrigin()];
  const float sweep = fill * 360.0f;
  const float sign = image.fillClockwise ? -1.0f : 1.0f;
  Vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  if (image.sprite == "circle") return roundSweep(centre, half, start, sign, sweep);

  std::vector<float> corners;  // how far along the sweep each corner lies
  for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float along = std::fmod(sign * (c - start) + 720.0f, 360.0f);
    if (along > 0 && along < sweep) corners.push_back(along);
  }
  std::sort(corners.begin(), corners.end());

  std::vector<Vec2> fan{centre, edgePoint(centre, half, start)};
  for (float along : corners) fan.push_back(edgePoint(centre, half, start + sign * along));
  fan.push_back(edgePoint(centre, half, start + sign * sweep));
  return fan;
}

}  // namespace

std::vector<Vec2> imageFillShape(const Image& image, Vec2 lo, Vec2 hi) {
  const float f = image.fillAmount();
  if (image.fillMethod == Image::FillMethod::None) return box(lo, hi);
  if (f <= 0) return {};
  const bool fromFar = image.fillOrigin() % 2 == 1;  // right, or top
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      float w = (hi.x - lo.x) * f;
      return fromFar ? box({hi.x - w, lo.y}, hi) : box(lo, {lo.x + w, hi.y});
    }
    case Image::FillMethod::Vertical: {
      float h = (hi.y - lo.y) * f;
      return fromFar ? box({lo.x, hi.y - h}, hi) : box(lo, {hi.x, lo.y + h});
    }
    case Image::FillMethod::Radial360:
      return radial(image, lo, hi, f);
    case Image::FillMethod::None:
      break;
  }
  return box(lo, hi);
}

}  // namespace eng
