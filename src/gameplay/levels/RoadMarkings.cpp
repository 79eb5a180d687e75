#include "gameplay/levels/RoadMarkings.h"

#include <algorithm>
#include <cmath>

#include "gameplay/levels/SceneryParts.h"

namespace levels {

namespace {

using eng::MeshShape;
using eng::Vec3;

constexpr float kLineWidth = 0.15f, kEdgeInset = 0.45f;  // edge lines this far in from the road's edge
constexpr float kStopLineDepth = 0.45f;
constexpr float kPlateGap = 0.5f;  // paint stops this far short of a junction's plate

struct Paint {
  eng::Object& piece;
  eng::Color color;
  void line(float x, float z, float width, float length) const {
    addMesh(piece, MeshShape::Plane, {width, 1, length}, {x, 0, z}, color, false);
  }
};

// Dashes of the pattern that starts at the road's start, where they fall on [s0, s0 + length].
void dashes(const Paint& paint, float s0, float length) {
  const float period = kDash + kDashGap;
  for (float start = std::floor(s0 / period) * period; start < s0 + length; start += period) {
    const float a = std::max(start, s0), b = std::min(start + kDash, s0 + length);
    if (b - a > 0.2f) paint.line(0, (a + b) / 2 - s0 - length / 2, kLineWidth, b - a);
  }
}

}  // namespace

void paintRoads(const TownPlan& plan, eng::Object& town) {
  eng::Object& group = eng::Object::create("Markings", &town);
  int n = 0;
  for (const TownRoad& road : plan.roads) {
    const float from = plan.clearance(road.from) + kPlateGap, to = plan.clearance(road.to) + kPlateGap;
    if (polylineLength(road.centre) - from - to < 1) continue;
    const std::vector<Vec2> line = chords(trimPolyline(road.centre, from, to), kChordTolerance);
    const float edge = road.width / 2 - kEdgeInset;
    float s0 = 0;
    for (size_t i = 1; i < line.size(); ++i) {
      const Vec2 d = line[i] - line[i - 1];
      const float length = length2(d);
      eng::Object& piece = eng::Object::create("Paint" + std::to_string(n++), &group);
      piece.setLocalPosition(lift((line[i] + line[i - 1]) * 0.5f, kPaintTop));
      piece.setLocalEuler({0, headingOf(d), 0});
      const Paint paint{piece, plan.colors.marking};
      // A little longer than the piece, so lines meet on the outside of a bend.
      for (float side : {1.0f, -1.0f}) paint.line(side * edge, 0, kLineWidth, length + 0.3f);
      if (!road.oneWay) dashes(paint, s0, length);
      // Lanes arriving at a junction: the right-hand one at the far end, the other at the near end.
      const float laneWidth = road.oneWay ? 2 * edge : edge;
      const float laneMiddle = road.oneWay ? 0 : edge / 2;
      if (i == line.size() - 1) paint.line(laneMiddle, length / 2 - kStopLineDepth / 2, laneWidth, kStopLineDepth);
      if (i == 1 && !road.oneWay) paint.line(-laneMiddle, -length / 2 + kStopLineDepth / 2, laneWidth, kStopLineDepth);
      s0 += length;
    }
  }
}

}  // namespace levels
