/*
 * Draws the road map once and then refreshes the readings and markers every frame. drawRoads()
 * fits the road graph's bounds into the minimap square, stores that mapping in map_ and builds one
 * image per straight run; place() uses the same mapping for roads, bus and stop, so they line up.
 * frame() reads the active car, the route and the passenger list through their shared instances,
 * and any label or marker that is not set is skipped.
 */
#include "gameplay/DrivingHud.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "gameplay/AllBusStop.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/levels/RoadNetwork.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/physics/CarController.h"

namespace {

constexpr float kRoadWidth = 2.5f;     // map units
constexpr float kStraightEnough = 6;  // degrees: a polyline's nearly straight runs are drawn as one

// Degrees counter-clockwise from +x, with world z held in y: from (0, 0) to (0, 1) is 90.
float headingOf(levels::Vec2 a, levels::Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x) * 180 / eng::kPi; }

// A lane's polyline with its nearly straight runs merged.
std::vector<levels::Vec2> simplified(const std::vector<levels::Vec2>& points) {
  std::vector<levels::Vec2> out;
  for (const levels::Vec2& p : points) {
    if (out.size() >= 2) {
      const float a = headingOf(out[out.size() - 2], out.back()), b = headingOf(out.back(), p);
      // Wraps the difference so that headings either side of 180 compare correctly: from 179 to
      // -179, b - a is -358, adding 540 gives 182, and the turn is 2 degrees.
      float turn = std::fabs(std::fmod(b - a + 540, 360.0f) - 180);
      // Moving the last point lengthens the current run, and the next heading is then measured
      // along the whole merged run.
      if (turn < kStraightEnough) out.back() = p;
      else out.push_back(p);
    } else {
      out.push_back(p);
    }
  }
  return out;
}

// Each road once: a lane whose reverse (same road, ends swapped) is already drawn is skipped.
bool drawnAlready(const std::vector<const levels::Lane*>& drawn, const levels::Lane& lane) {
  return std::any_of(drawn.begin(), drawn.end(), [&](const levels::Lane* d) {
    return d->road == lane.road && d->from == lane.to && d->to == lane.from;
  });
}

// Written only when it reads differently: the same words every frame build no string.
void show(eng::Text& label, std::string_view words) {
  if (label.text != words) label.text.assign(words);
}

// A number and the words around it, without building a string on the way.
class Reading {
 public:
  Reading& operator<<(std::string_view words) {
    // Words that do not fit in the remaining buffer are cut short rather than written past its
    // end.
    const size_t n = std::min(words.size(), sizeof buf_ - used_);
    std::copy_n(words.data(), n, buf_ + used_);
    used_ += n;
    return *this;
  }
  Reading& operator<<(int number) {
    // to_chars writes no terminating zero, so the length is taken from the end pointer it returns.
    used_ = static_cast<size_t>(std::to_chars(buf_ + used_, buf_ + sizeof buf_, number).ptr - buf_);
    return *this;
  }
  // The view points into this object's buffer. In frame() the temporary Reading lives until the
  // full expression ends, which covers the call to show().
  std::string_view words() const { return {buf_, used_}; }

 private:
  char buf_[48];
  size_t used_ = 0;
};

int passengersOnBoard(const BusStopManager& stops) {
  int n = 0;
  for (const auto& p : stops.AllPersonsInBus)
    if (p && p->parent()) ++n;  // those walked out at a drop stop are let go of the bus
  return n;
}

}  // namespace

void DrivingHud::firstFrame() { drawRoads(); }

void DrivingHud::drawRoads() {
  const RoadNetwork* net = RoadNetwork::instance.get();
  eng::Object* square = minimap.get();
  // On this return mapReady_ stays false, and frame() then leaves both markers alone.
  if (!net || !square || net->graph.lanes().empty()) return;
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const levels::Lane& lane : net->graph.lanes())
    for (const levels::Vec2& p : lane.points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
    }
  const auto* rt = square->get<eng::RectTransform>();
  // The factor leaves a margin around the roads: a 200 by 220 square gives a map size of 180.
  map_.size = rt ? std::min(rt->sizeDelta.x, rt->sizeDelta.y) * 0.9f : 180;
  // The larger extent sets one scale for both axes, so the town keeps its proportions.
  const float span = std::max(maxX - minX, maxZ - minZ);
  map_.scale = span > 0 ? map_.size / span : 1;
  // Centres the shorter axis. For x from 0 to 100 and z from 0 to 40 the span is 100 and minZ is
  // -30, so the roads lie in the middle of -30 to 70.
  map_.minX = (minX + maxX) / 2 - span / 2;
  map_.minZ = (minZ + maxZ) / 2 - span / 2;
  mapReady_ = true;

  std::vector<const levels::Lane*> drawn;
  for (const levels::Lane& lane : net->graph.lanes()) {
    if (drawnAlready(drawn, lane)) continue;
    drawn.push_back(&lane);
    const std::vector<levels::Vec2> pts = simplified(lane.points);
    for (size_t i = 1; i < pts.size(); ++i) {
      const levels::Vec2 a = pts[i - 1], b = pts[i];
      eng::Object& piece = eng::Object::create("Road", square);
      auto& r = piece.add<eng::RectTransform>();
      const float length = std::hypot(b.x - a.x, b.y - a.y) * map_.scale;
      // The added width carries each piece half a road width past both ends, so neighbouring
      // pieces overlap at bends instead of leaving notches.
      r.sizeDelta = {length + kRoadWidth, kRoadWidth};
      place(piece, (a.x + b.x) / 2, (a.y + b.y) / 2);
      // The map is seen from above with north (+z) up and east (+x) to the right.
      piece.setLocalEuler({0, 0, headingOf(a, b)});
      auto& image = piece.add<eng::Image>();
      image.color = roadColor;
      // Keeps the road images out of interface raycasts, so they do not count as something under
      // the pointer.
      image.raycastTarget = false;
    }
  }
  // The markers draw over the roads.
  if (busMarker) busMarker->setParent(square, false);
  if (stopMarker) stopMarker->setParent(square, false);
}

// Needs map_ to be filled in first. Positions are taken from the middle of the map: with minX 0,
// scale 1.8 and size 180, world x 50 lands at 0 and world x 0 at -90.
void DrivingHud::place(eng::Object& marker, float worldX, float worldZ) const {
  if (auto* r = marker.get<eng::RectTransform>())
    r->anchoredPosition = {(worldX - map_.minX) * map_.scale - map_.size / 2, (worldZ - map_.minZ) * map_.scale - map_.size / 2};
}

void DrivingHud::frame() {
  const eng::CarController* car = eng::CarController::active();
  const float speed = car ? std::fabs(car->speed()) : 0;
  // 3.6 converts m/s to km/h, so 10 m/s reads 36.
  if (speedText) show(*speedText, (Reading() << static_cast<int>(std::lround(speed * 3.6f))).words());
  if (speedDial && car) speedDial->setFillAmount(std::min(1.0f, speed / std::max(1.0f, car->settings.maxSpeed)));

  const AllBusStop* route = AllBusStop::instance.get();
  const int stops = route ? static_cast<int>(route->BusStops.size()) : 0;
  if (stopText && stops > 0) {
    // The index counts from 0 and can reach the number of stops; the limit keeps the label at
    // "Stop 3 of 3" after the last one.
    const int at = std::min(route->currentBusStopIndex + 1, stops);
    show(*stopText, (Reading() << "Stop " << at << " of " << stops).words());
  }
  if (passengersText)
    if (const BusStopManager* manager = BusStopManager::instance.get())
      show(*passengersText, (Reading() << passengersOnBoard(*manager) << " on board").words());

  if (!mapReady_) return;
  if (busMarker && car) {
    const eng::Vec3 at = car->object().position();
    place(*busMarker, at.x, at.z);
    const eng::Quat heading = car->object().rotation();
    // Keyed by the exact bits of the rotation, so the yaw is worked out again only for a rotation
    // not among the kept results.
    const float yaw = yaws_.get(eng::bitsOf(heading.x, heading.y, heading.z, heading.w), [&] { return heading.yawDegrees(); });
    // Turns a yaw measured from north into the map's angle from east, as used for the roads: yaw 0
    // becomes 90 and yaw 90 becomes 0.
    const float turn = 90 - yaw;
    busMarker->setLocalRotation(turns_.get(eng::bitsOf(turn), [&] { return eng::Quat::euler({0, 0, turn}); }));
  }
  if (stopMarker) {
    // False without a route or once the index has passed the last stop; the marker is then hidden.
    const bool next = route && route->currentBusStopIndex < stops;
    const eng::Object* stop = next ? route->BusStops[static_cast<size_t>(route->currentBusStopIndex)].get() : nullptr;
    if (stop) {
      const eng::Vec3 at = stopAt_.of(*stop);
      place(*stopMarker, at.x, at.z);
    }
    if (stopMarker->activeSelf() != (stop != nullptr)) stopMarker->setActive(stop != nullptr);
  }
}

ENG_REGISTER_TYPE(DrivingHud);

void DrivingHud::reflect(eng::TypeBuilder<DrivingHud>& t) {
  t.field("speedText", &DrivingHud::speedText)
      .field("speedDial", &DrivingHud::speedDial)
      .field("stopText", &DrivingHud::stopText)
      .field("passengersText", &DrivingHud::passengersText)
      .field("minimap", &DrivingHud::minimap)
      .field("busMarker", &DrivingHud::busMarker)
      .field("stopMarker", &DrivingHud::stopMarker)
      .field("roadColor", &DrivingHud::roadColor);
}
