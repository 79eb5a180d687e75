// The autopilot: drives the active car controller through its inputs along the town's drive
// graph, as a steady driver would — to an object, to the route's current stop, or through
// every remaining stop, standing while passengers board or leave and yielding to traffic in
// its way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gameplay/levels/PathFollower.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace eng {
class CarController;
}

namespace levels {

class Autopilot {
 public:
  enum class Goal { Object, NextStop, Route };

  explicit Autopilot(Goal goal, eng::Object* target = nullptr, DrivingStyle style = {});

  // One frame of driving: holds the car's inputs for this frame. True once the goal is
  // reached; false meanwhile, and when it cannot drive at all (see problem()).
  bool drive();
  // Why it cannot go on (the target gone, no way there, the level failed); empty while it can.
  // Without a bus or a route yet (a scene just loaded) it waits instead.
  const std::string& problem() const { return problem_; }
  // Where the bus is and what the autopilot is doing, for a report of where it got stuck.
  std::string whereabouts() const;
  // Hands the controls back to the player.
  void release();

 private:
  struct Traffic {
    eng::Ref<eng::Object> car;
    Vec2 last;
    Vec2 velocity;
  };

  eng::Object* currentTarget();
  void plan(eng::CarController& car, eng::Object& target);
  float obstacleAhead(const eng::CarController& car, float dt);
  void gatherTraffic();

  Goal goal_;
  eng::Ref<eng::Object> target_;
  DrivingStyle style_;
  int firstStop_ = -1;  // the route's stop when the drive began
  eng::Ref<eng::Object> planned_;
  PathFollower follower_;
  bool hasPath_ = false;
  std::vector<Traffic> traffic_;
  std::string problem_;
  std::string waiting_;  // set by currentTarget() when there is nothing to drive to yet
  std::string doing_ = "starting";
  eng::Ref<eng::CarController> car_;
};

struct AutopilotRun {
  bool reached = false;
  std::string why;       // when not reached: the problem, or where it got stuck
  double seconds = 0;    // game time it drove
};

// Drives frame after frame (`frame` runs one) until the goal is reached, the autopilot cannot
// drive, or `limit` seconds of game time have passed; then hands the controls back.
AutopilotRun runAutopilot(Autopilot& pilot, double limit, const std::function<void()>& frame);

}  // namespace levels
