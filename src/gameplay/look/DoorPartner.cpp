#include "gameplay/look/DoorPartner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"
#include "platform/physics/RigidBody.h"

namespace {
bool parked(const eng::CarController* car) {
  const eng::RigidBody* body = car ? car->rigidBody() : nullptr;
  return body && body->kinematic;
}
}  // namespace

void DoorPartner::lateFrame() {
  if (!rest_) rest_ = object().localRotation();
  float leaderShare = 0;
  // The game turns the first leaf from no rotation to its open one and back.
  if (const eng::Object* lead = leader.get())
    leaderShare = std::clamp(eng::angleBetween({}, lead->localRotation()) / std::fabs(openYaw), 0.0f, 1.0f);
  parkedFor_ = parked(car_.of(object())) ? parkedFor_ + eng::gameTime().realDelta : 0;
  // Eased out like the leader's turn, so both leaves move alike at a pick-up stop.
  const float t = std::clamp((parkedFor_ - parkedSeconds) / openSeconds, 0.0f, 1.0f);
  const float ownShare = 1 - (1 - t) * (1 - t);
  share_ = std::max(leaderShare, ownShare);
  const float yaw = openYaw * share_;
  object().setLocalRotation(turns_.get(eng::bitsOf(yaw), [&] { return eng::Quat::angleAxis(yaw, {0, 1, 0}); }) * *rest_);
}

ENG_REGISTER_TYPE(DoorPartner);

void DoorPartner::reflect(eng::TypeBuilder<DoorPartner>& t) {
  t.field("leader", &DoorPartner::leader)
      .field("openYaw", &DoorPartner::openYaw)
      .field("openSeconds", &DoorPartner::openSeconds)
      .field("parkedSeconds", &DoorPartner::parkedSeconds)
      .readOnly<float>("openShare", [](const DoorPartner& d) { return d.openShare(); });
}
