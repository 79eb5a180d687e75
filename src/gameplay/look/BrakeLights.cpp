/*
 * Works out each frame whether the vehicle brakes and repaints the meshes only when that answer
 * changes. The first run records their authored colours before any is overwritten, since switching
 * off restores from that record.
 */
#include "gameplay/look/BrakeLights.h"

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"
#include "platform/physics/RigidBody.h"

namespace {
// A kinematic body counts as braking whatever the input says, so it is tested first.
bool braking(const eng::CarController& car) {
  const eng::RigidBody* body = car.rigidBody();
  if (body && body->kinematic) return true;
  const eng::CarInput in = car.effectiveInput();
  return in.brake > 0 || in.handbrake;
}
}  // namespace

void BrakeLights::lateFrame() {
  const eng::CarController* car = car_.of(object());
  const bool on = car && braking(*car);
  // The lamps are looked up only when they change (or their colours are first taken).
  if (on == lit_ && captured_) return;
  const auto lamps = object().getAll<eng::MeshRenderer>();
  if (!captured_) {
    for (const eng::MeshRenderer* lamp : lamps) unlit_.push_back(lamp->color);
    captured_ = true;
  }
  if (on == lit_) return;
  lit_ = on;
  // Colours pair with lamps by position in the list; a lamp beyond those recorded is left alone.
  for (size_t i = 0; i < lamps.size() && i < unlit_.size(); ++i) lamps[i]->color = on ? litColor : unlit_[i];
}

ENG_REGISTER_TYPE(BrakeLights);

void BrakeLights::reflect(eng::TypeBuilder<BrakeLights>& t) {
  t.field("litColor", &BrakeLights::litColor).readOnly<bool>("lit", [](const BrakeLights& b) { return b.lit(); });
}
