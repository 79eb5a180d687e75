// The drive graph of a street network: lanes as poly-lines in their direction of travel, and
// at each junction the links from the lanes that end there to the lanes that leave it, each
// with the curve a vehicle takes across. Shortest paths run over lanes and links.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/levels/PlaneGeometry.h"

namespace levels {

struct LaneLink {
  int lane = -1;               // the lane it leads onto
  std::vector<Vec2> through;   // across the junction, from this lane's end to that lane's start
  float length = 0;
};

struct Lane {
  std::string road;          // the road it runs along
  std::string from, to;      // junction names at its start and end
  std::vector<Vec2> points;  // at least two, in the direction of travel
  float length = 0;
  std::vector<LaneLink> next;
};

// A place on a lane.
struct LanePoint {
  int lane = -1;
  float along = 0;     // metres from the lane's start
  float distance = 0;  // metres from the located point to the lane
};

struct DrivePath {
  std::vector<Vec2> points;
  std::vector<int> lanes;  // every lane the path uses, in order
  float length = 0;
};

class RoadGraph {
 public:
  int addLane(Lane lane);
  void link(int from, int to, std::vector<Vec2> through);

  const std::vector<Lane>& lanes() const { return lanes_; }
  const Lane& lane(int i) const { return lanes_.at(static_cast<size_t>(i)); }
  int linkCount() const;

  // The nearest place on a lane; with a heading, only lanes running within `maxTurn` degrees
  // of it count. Nothing when there is no such lane.
  std::optional<LanePoint> locate(Vec2 p, std::optional<float> heading = std::nullopt, float maxTurn = 60) const;

  // The shortest drive from one place to another along lanes and links; nothing when the
  // target cannot be reached (lanes lead only forwards, and a junction allows no U-turn).
  std::optional<DrivePath> path(const LanePoint& from, const LanePoint& to) const;

 private:
  std::vector<Lane> lanes_;
};

}  // namespace levels
