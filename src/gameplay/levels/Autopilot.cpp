/*
 * Steers the active bus along a planned lane path, one frame per call of drive(). Each frame
 * settles the target first, plans a path if there is none that fits, measures the gap to traffic
 * on it and passes both to the follower, whose inputs are held on the car. Failures collect in
 * problem_, while waiting_ marks a scene that is not ready. runAutopilot() repeats this between
 * frames until the goal, a problem, a pause or the time limit ends it, and then releases the
 * inputs.
 */
#include "gameplay/levels/Autopilot.h"

#include <cmath>
#include <cstdio>

#include "gameplay/AllBusStop.h"
#include "gameplay/LevelManager.h"
#include "gameplay/TrafficCars.h"
#include "gameplay/levels/RoadNetwork.h"
#include "gameplay/levels/RouteLegs.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CarController.h"
#include "platform/physics/RigidBody.h"

namespace levels {

namespace {

using eng::Object;

constexpr float kArrived = 3;        // metres from a target object that count as there
constexpr float kReplanOffPath = 12;  // metres off the path before planning afresh
constexpr float kCorridor = 3;       // metres either side of the path that traffic must keep clear
constexpr float kTrafficHalfLength = 2.4f;
constexpr float kLookAhead = 45;     // metres of path watched for traffic
constexpr float kPredict = 1.5f;     // seconds ahead that moving traffic is expected
constexpr double kPausedSeconds = 10;  // real seconds of standing game time that mean paused

std::string fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string place(Vec2 p) { return "(" + fixed(p.x, 1) + ", " + fixed(p.y, 1) + ")"; }

// An inactive object ends the descent, so nothing below it is collected either.
void collectTraffic(Object& o, std::vector<Object*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.get<TrafficCars>()) out.push_back(&o);
  for (const auto& c : o.children()) collectTraffic(*c, out);
}

}  // namespace

Autopilot::Autopilot(Goal goal, Object* target, DrivingStyle style) : goal_(goal), target_(target), style_(style) {}

// A null result has three meanings, which drive() tells apart in this order: problem_ set means
// failure, waiting_ set means try again next frame, and neither means that the goal is reached.
Object* Autopilot::currentTarget() {
  if (goal_ == Goal::Object) {
    if (!target_) problem_ = "the object to drive to is gone";
    return target_.get();
  }
  AllBusStop* route = AllBusStop::instance.get();
  if (!route) {
    waiting_ = "waiting for a route: there is none in the scene";
    return nullptr;
  }
  const int index = route->currentBusStopIndex;
  // Latched once, on the first frame that has a route. For NextStop the goal is then reached as
  // soon as the route's index differs: starting at stop 2, the drive is done when the index
  // becomes 3.
  if (firstStop_ < 0) firstStop_ = index;
  if (index < 0 || index >= static_cast<int>(route->BusStops.size())) return nullptr;  // every stop served
  if (goal_ == Goal::NextStop && index != firstStop_) return nullptr;
  Object* stop = route->BusStops[static_cast<size_t>(index)].get();
  if (!stop) problem_ = "stop " + std::to_string(index) + " of the route is gone";
  return stop;
}

// Replaces the path, its target and the traffic list together. On failure it sets problem_ and
// leaves the old path in place, so the caller must check problem_ before steering.
void Autopilot::plan(eng::CarController& car, Object& target) {
  const RoadNetwork* net = RoadNetwork::instance.get();
  if (!net) {
    problem_ = "there is no road network in the scene";
    return;
  }
  const Object& bus = car.object();
  const Vec2 at = flat(bus.position());
  const float heading = headingOf(flat(bus.forward()));
  const bool isStop = goal_ != Goal::Object;
  std::optional<DrivePath> path;
  if (isStop) {
    path = driveToStop(net->graph, at, heading, target);
  } else if (auto from = net->graph.locate(at, heading)) {
    // The bus is located with its heading, the target by position alone, since an object to drive
    // to has no direction of travel that matters.
    if (auto to = net->graph.locate(flat(target.position()))) path = net->graph.path(*from, *to);
  }
  if (!path) {
    problem_ = "no way along the lanes from " + place(at) + " to " + target.name;
    return;
  }
  std::vector<Vec2> points = path->points;
  if (!isStop) points.push_back(flat(target.position()));  // off the lane, the last stretch straight to it
  follower_ = PathFollower(std::move(points), car.settings, style_);
  planned_ = &target;
  hasPath_ = true;
  gatherTraffic();
}

void Autopilot::gatherTraffic() {
  std::vector<Object*> found;
  for (Object* root : eng::Engine::current().scenes().allRoots()) collectTraffic(*root, found);
  traffic_.clear();
  // The present position is stored as the last one, so the first measurement after a plan does not
  // see a jump from the origin.
  for (Object* o : found) traffic_.push_back({o, flat(o->position()), {}});
}

// Distance along the path from the bus's front to the nearest traffic in the corridor, now
// or where it will be shortly; negative when the way is clear.
float Autopilot::obstacleAhead(const eng::CarController& car, float dt) {
  const std::vector<Vec2>& path = follower_.path();
  const float front = follower_.progress();
  // Distance from the bus's origin to its front end: half the chassis length plus the forward
  // offset of the chassis box.
  const float bumper = car.settings.chassisSize.z / 2 + car.settings.chassisCenter.z;
  float nearest = -1;
  for (Traffic& t : traffic_) {
    if (!t.car || !t.car->activeInHierarchy()) continue;
    const Vec2 now = flat(t.car->position());
    // With no time passed the previous velocity is kept, which also avoids a division by zero.
    if (dt > 0) t.velocity = (now - t.last) * (1 / dt);
    t.last = now;
    // Each car is tested where it is and where its velocity takes it: at 4 m/s the second point
    // lies 6 m further on.
    for (Vec2 p : {now, now + t.velocity * kPredict}) {
      float along = 0;
      for (size_t i = 1; i < path.size() && along < front + kLookAhead; ++i) {
        const Vec2 a = path[i - 1], seg = path[i] - a;
        const float l = length2(seg);
        // Projects the point onto the segment and clamps it to the ends; a segment of no length
        // uses its start.
        const float s = l > 0 ? std::clamp(dot2(p - a, seg) / (l * l), 0.0f, 1.0f) : 0;
        const float at = along + s * l;
        along += l;
        if (at < front || length2(p - (a + seg * s)) > kCorridor) continue;
        // Both positions are measured along the path between centres, so the two half lengths come
        // off. With the car at 40, the bus at 10 and a bumper distance of 5, the gap is 40 - 10 -
        // 5 - 2.4 = 22.6 m.
        const float gap = at - front - bumper - kTrafficHalfLength;
        // Overlap is clamped to 0, because a negative value would read as a clear way.
        if (nearest < 0 || gap < nearest) nearest = std::max(0.0f, gap);
        // Later segments lie further along the path, so the first match gives this point's
        // smallest gap.
        break;
      }
    }
  }
  return nearest;
}

bool Autopilot::drive() {
  // A scene that has just loaded shows its bus and its route on its first frame.
  eng::CarController* car = eng::CarController::active();
  if (!car) {
    doing_ = "waiting for a bus: no car controller is active";
    return false;
  }
  car_ = car;
  if (const LevelManager* level = LevelManager::instance.get(); level && level->LevelFailPanel &&
                                                                level->LevelFailPanel->activeInHierarchy()) {
    problem_ = "the level failed " + whereabouts();
    return false;
  }
  waiting_.clear();
  Object* target = currentTarget();
  // Nothing in this class clears problem_, so once it is set the drive stays failed on later
  // frames too.
  if (!problem_.empty()) return false;
  if (!waiting_.empty()) {
    doing_ = waiting_;
    return false;
  }
  if (!target) {
    doing_ = "done";
    return true;
  }
  const Object& bus = car->object();
  // Being near is not enough: the bus must also have almost stopped, in either direction, or it
  // would count as arrived while passing.
  if (goal_ == Goal::Object && distance(bus.position(), target->position()) < kArrived && std::fabs(car->speed()) < 0.5f) {
    doing_ = "arrived";
    return true;
  }
  const eng::RigidBody* body = car->rigidBody();
  if (body && body->kinematic) {
    // Parked by a stop: the passengers walk, the route moves on, the stop gives the bus back.
    doing_ = "standing at " + target->name + " while passengers board or leave";
    // Dropping the path forces a fresh plan from wherever the bus stands when it is given back.
    hasPath_ = false;
    car->holdInput({0, 1, 0, false});
    return false;
  }
  // A plan is made when there is no path, when the target has changed, for example to the next
  // stop, or when the bus has strayed too far from the path.
  if (!hasPath_ || planned_.get() != target || follower_.offPath() > kReplanOffPath) plan(*car, *target);
  if (!problem_.empty()) return false;

  const float dt = eng::gameTime().delta;
  const float obstacle = obstacleAhead(*car, dt);
  const VehicleState state{flat(bus.position()), normalized2(flat(bus.forward())), car->speed()};
  const eng::CarInput in = follower_.steer(state, obstacle);
  // The 15 m bound only chooses the wording of the report; the follower receives the obstacle at
  // whatever distance it was found.
  doing_ = obstacle >= 0 && obstacle < 15 ? "yielding to traffic on the way to " + target->name
                                          : "driving to " + target->name;
  car->holdInput(in);
  return false;
}

std::string Autopilot::whereabouts() const {
  const eng::CarController* car = car_.get();
  if (!car) return doing_ + ", with no bus";
  const eng::Vec3 p = car->object().position();
  std::string where = "at " + place(flat(p)) + ", " + fixed(car->speed(), 1) + " m/s, ";
  if (hasPath_) where += fixed(follower_.remaining(), 0) + " m of " + fixed(follower_.length(), 0) + " m to go, ";
  return where + doing_;
}

void Autopilot::release() {
  if (eng::CarController* car = car_.get()) car->releaseInput();
}

// Within one pass a reached goal is tested before a problem, and a problem before the limit, so a
// goal reached on the frame that exceeds the limit still counts. Each way out of the loop goes
// through release().
AutopilotRun runAutopilot(Autopilot& pilot, double limit, const std::function<void()>& frame) {
  AutopilotRun run;
  const double start = eng::gameTime().game;
  double lastGame = start, lastMoved = eng::gameTime().real;
  while (true) {
    run.seconds = eng::gameTime().game - start;
    // Game time standing still for a while means the game is paused: however long the limit,
    // the run ends then.
    if (eng::gameTime().game != lastGame) {
      lastGame = eng::gameTime().game;
      // Real time is noted whenever game time moves, so the pause is measured from the last
      // movement and not from the start.
      lastMoved = eng::gameTime().real;
    } else if (eng::gameTime().real - lastMoved > kPausedSeconds) {
      run.why = "the game is paused " + pilot.whereabouts();
      break;
    }
    if (pilot.drive()) {
      run.reached = true;
      break;
    }
    if (!pilot.problem().empty()) {
      run.why = pilot.problem();
      break;
    }
    if (run.seconds > limit) {
      run.why = "stuck " + pilot.whereabouts() + " after " + fixed(limit, 0) + " s of game time";
      break;
    }
    frame();
  }
  pilot.release();
  return run;
}

}  // namespace levels
