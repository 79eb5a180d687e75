/*
 * Stores lanes and the links between them, finds the lane place nearest a point, and searches for
 * the shortest drive between two such places. Lanes are known by their index in one vector, which
 * links, search arrays and results all share. Lanes are added first, then linked; locate turns
 * positions into the lane places that path takes.
 */
#include "gameplay/levels/RoadGraph.h"

#include <cmath>
#include <limits>
#include <queue>

namespace levels {

namespace {

// The piece of `points` between `from` and `to` metres along it.
std::vector<Vec2> slice(const std::vector<Vec2>& points, float from, float to) {
  // trimPolyline wants the cut at the far end: on a 100 m line, `to` = 80 becomes a cut of 20.
  return trimPolyline(points, from, polylineLength(points) - to);
}

// Skips points within 1 mm of the last one, so a lane and the link curve that starts at its end
// share one point.
void append(std::vector<Vec2>& path, const std::vector<Vec2>& piece) {
  for (const Vec2& p : piece)
    if (path.empty() || length2(p - path.back()) > 1e-3f) path.push_back(p);
}

// Smallest angle between two headings, 0 to 180: 350 and 10 differ by 340, which gives 20.
float turnBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

int RoadGraph::addLane(Lane lane) {
  lane.length = polylineLength(lane.points);
  lanes_.push_back(std::move(lane));
  return static_cast<int>(lanes_.size()) - 1;
}

void RoadGraph::link(int from, int to, std::vector<Vec2> through) {
  LaneLink l;
  l.lane = to;
  // Measured before the move below empties `through`.
  l.length = polylineLength(through);
  l.through = std::move(through);
  lanes_.at(static_cast<size_t>(from)).next.push_back(std::move(l));
}

int RoadGraph::linkCount() const {
  int n = 0;
  for (const Lane& l : lanes_) n += static_cast<int>(l.next.size());
  return n;
}

std::optional<LanePoint> RoadGraph::locate(Vec2 p, std::optional<float> heading, float maxTurn) const {
  std::optional<LanePoint> best;
  for (size_t i = 0; i < lanes_.size(); ++i) {
    const Projection pr = project(lanes_[i].points, p);
    // Judged by the segment nearest `p`, so a bending lane may count at one place and not at
    // another.
    if (heading && turnBetween(headingOf(pr.direction), *heading) > maxTurn) continue;
    if (!best || pr.distance < best->distance) best = LanePoint{static_cast<int>(i), pr.along, pr.distance};
  }
  return best;
}

std::optional<DrivePath> RoadGraph::path(const LanePoint& from, const LanePoint& to) const {
  if (from.lane < 0 || to.lane < 0) return std::nullopt;
  const Lane& start = lane(from.lane);
  if (from.lane == to.lane && to.along >= from.along) {
    DrivePath direct;
    direct.points = slice(start.points, from.along, to.along);
    direct.lanes = {from.lane};
    direct.length = to.along - from.along;
    return direct;
  }

  // Dijkstra over lane starts: cost[i] is the drive to the start of lane i.
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const size_t n = lanes_.size();
  std::vector<float> cost(n, kNever);
  // The start lane's own cost stays infinite too, so a target behind the start on the same lane is
  // found by driving round to it.
  std::vector<int> cameFrom(n, -1), viaLink(n, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  auto relax = [&](int fromLane, float base) {
    const Lane& l = lane(fromLane);
    for (size_t k = 0; k < l.next.size(); ++k) {
      const LaneLink& link = l.next[k];
      const float c = base + link.length;
      if (c < cost[static_cast<size_t>(link.lane)]) {
        cost[static_cast<size_t>(link.lane)] = c;
        cameFrom[static_cast<size_t>(link.lane)] = fromLane;
        viaLink[static_cast<size_t>(link.lane)] = static_cast<int>(k);
        open.push({c, link.lane});
      }
    }
  };
  // Only the rest of the start lane is driven: from 30 m along a 100 m lane, links are reached
  // after 70 m.
  relax(from.lane, start.length - from.along);
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    // A lane is queued again whenever a cheaper way is found; its older, dearer entries are
    // dropped here.
    if (c > cost[static_cast<size_t>(i)]) continue;
    if (i == to.lane) break;
    relax(i, c + lane(i).length);
  }
  if (cost[static_cast<size_t>(to.lane)] == kNever) return std::nullopt;

  // Back from the target to the start lane, which may also be the target (round the block).
  std::vector<int> chain{to.lane};
  for (int i = to.lane; cameFrom[static_cast<size_t>(i)] != from.lane;) {
    i = cameFrom[static_cast<size_t>(i)];
    chain.push_back(i);
  }
  chain.push_back(from.lane);

  DrivePath out;
  out.length = cost[static_cast<size_t>(to.lane)] + to.along;
  for (size_t k = chain.size(); k-- > 0;) {
    const int i = chain[k];
    out.lanes.push_back(i);
    const Lane& l = lane(i);
    // Ends are told by position in the chain, not by lane, since start and target may be the same
    // lane.
    const float a = k == chain.size() - 1 ? from.along : 0;
    const float b = k == 0 ? to.along : l.length;
    append(out.points, slice(l.points, a, b));
    if (k > 0) append(out.points, l.next[static_cast<size_t>(viaLink[static_cast<size_t>(chain[k - 1])])].through);
  }
  return out;
}

}  // namespace levels
