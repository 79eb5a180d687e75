// The second leaf of a double door. The game turns the first (`leader`) at pick-up stops; this
// one mirrors it, turning the other way about its own hinge, and also opens on its own once the
// bus has stood parked at a stop as long as the game waits before passengers walk, so that
// passengers leaving at a drop stop step out of an open door.
#pragma once

#include <optional>

#include "gameplay/look/FollowedCar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RecentResults.h"
#include "platform/engine/Reflection.h"

class DoorPartner : public eng::Component {
 public:
  eng::Ref<eng::Object> leader;
  float openYaw = -109;      // degrees about the local vertical when fully open
  float openSeconds = 2;     // how long it takes to open on its own
  float parkedSeconds = 2;   // parked this long (real time), it opens on its own

  void lateFrame() override;
  float openShare() const { return share_; }  // 0 shut .. 1 open

  static void reflect(eng::TypeBuilder<DoorPartner>& t);

 private:
  FollowedCar car_;
  std::optional<eng::Quat> rest_;
  eng::RecentQuats<eng::FloatBits<1>> turns_;  // a door stands shut or open most of the time
  float parkedFor_ = 0;
  float share_ = 0;
};
