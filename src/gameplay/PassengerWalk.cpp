/*
 * Animates the limbs from two numbers: phase_, the place in the cycle, and amount_, the share of
 * the swing that shows. frame advances them from the animator's flag and the game clock, then pose
 * turns them into limb rotations and body height. firstFrame must come first, since it records the
 * rest height that the bob is added to.
 */
#include "gameplay/PassengerWalk.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kEaseRate = 6;  // per second: how fast the swing grows or settles

void swingAbout(const eng::Ref<eng::Object>& limb, float degrees) {
  if (limb) limb->setLocalRotation(eng::Quat::angleAxis(degrees, {1, 0, 0}));
}
}  // namespace

void PassengerWalk::firstFrame() {
  if (body) bodyRest_ = body->localPosition().y;
}

// Read only when declared, so a look without the parameter writes nothing to the log.
bool PassengerWalk::walking() const {
  static const std::string kWalking = "isWalking";  // asked by every passenger every frame
  const auto* animator = object().get<eng::Animator>();
  return animator && animator->hasParameter(kWalking) && animator->getBool(kWalking);
}

void PassengerWalk::frame() {
  const float dt = eng::gameTime().delta;
  if (dt <= 0) return;
  const bool on = walking();
  // After settling, pose has already run with amount_ at 0, so a standing passenger needs no more
  // work.
  if (!on && amount_ <= 0) return;
  // A full change takes 1/6 s either way; a dt of 0.05 moves amount_ by 0.3.
  amount_ = std::clamp(amount_ + (on ? dt : -dt) * kEaseRate, 0.0f, 1.0f);
  // The phase stands still while the swing settles, so the limbs ease back from where they were
  // instead of swinging on.
  if (on) phase_ = std::fmod(phase_ + dt * stridesPerSecond * kTwoPi, kTwoPi);
  pose();
}

void PassengerWalk::pose() {
  const float s = std::sin(phase_) * amount_;
  swingAbout(legLeft, s * legSwing);
  swingAbout(legRight, -s * legSwing);
  swingAbout(armLeft, -s * armSwing);
  swingAbout(armRight, s * armSwing);
  if (body) {
    eng::Vec3 p = body->localPosition();
    // The absolute sine peaks twice per cycle, once for each step.
    p.y = bodyRest_ + std::fabs(std::sin(phase_)) * bob * amount_;
    body->setLocalPosition(p);
  }
}

ENG_REGISTER_TYPE(PassengerWalk);

void PassengerWalk::reflect(eng::TypeBuilder<PassengerWalk>& t) {
  t.field("legLeft", &PassengerWalk::legLeft)
      .field("legRight", &PassengerWalk::legRight)
      .field("armLeft", &PassengerWalk::armLeft)
      .field("armRight", &PassengerWalk::armRight)
      .field("body", &PassengerWalk::body)
      .field("legSwing", &PassengerWalk::legSwing)
      .field("armSwing", &PassengerWalk::armSwing)
      .field("stridesPerSecond", &PassengerWalk::stridesPerSecond)
      .field("bob", &PassengerWalk::bob);
}
