/*
 * Keeps the engine note in step with the active car and turns collisions into a sound and a camera
 * shake. frame() starts, stops and tunes the looping note; ImpactSensor passes the car's speed to
 * knock(), which filters the contacts and plays its clip through cue(). The static functions reach
 * the scene's sources through the instance set in created(), and do nothing audible without it.
 */
#include "gameplay/DrivingFeedback.h"

#include <algorithm>
#include <cmath>

#include "gameplay/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"
#include "platform/physics/ChaseCamera.h"
#include "platform/physics/RigidBody.h"

namespace {

constexpr float kKnockBelow = 1.5f;  // m/s: slower touches are nudges, not knocks
constexpr double kKnockGap = 0.6;    // s of game time: a scrape along a wall is one knock
// Far enough in the past that the first knock is never held back by the gap.
double g_lastKnock = -1e9;

bool driving(const LevelManager* level, const eng::CarController* car) {
  if (!level || !car || !level->levelStart || level->isPaused || eng::Engine::current().time().scale <= 0) return false;
  const eng::RigidBody* body = car->rigidBody();
  // A kinematic body counts as not driving, so the engine note stops while the bus is held that
  // way.
  return body && !body->kinematic;
}

}  // namespace

void DrivingFeedback::created() { instance = this; }

void DrivingFeedback::frame() {
  eng::AudioSource* note = engineSound.get();
  if (!note) return;
  const eng::CarController* car = eng::CarController::active();
  const bool on = driving(LevelManager::instance.get(), car);
  // play() and stop() are called only when the state differs, so the loop is not restarted every
  // frame.
  if (on != note->isPlaying()) {
    if (on) note->play();
    else note->stop();
  }
  if (!on) return;
  // At least 1, so a top speed of zero cannot cause a division by zero.
  const float top = std::max(1.0f, car->settings.maxSpeed);
  const float share = std::min(1.0f, std::fabs(car->speed()) / top);
  // Pitch runs from 0.7 at a standstill to 1.8 at top speed.
  note->setPitch(0.7f + 1.1f * share);
  note->setVolume(0.25f + 0.35f * std::fabs(car->effectiveInput().throttle) + 0.2f * share);
}

void DrivingFeedback::cue(const std::string& clip, float volume) {
  DrivingFeedback* f = instance.get();
  if (f && f->effects) f->effects->playOneShot(clip, volume);
}

void DrivingFeedback::knock(float speed) {
  const double now = eng::Engine::current().time().game;
  // The second time test lets a knock through when the game clock reads earlier than the stored
  // time, which outlives any one component.
  if (speed < kKnockBelow || (now - g_lastKnock < kKnockGap && now >= g_lastKnock)) return;
  g_lastKnock = now;
  // At 6 m/s the strength is 0.5, giving volume 0.7 and shake 0.4; from 12 m/s upwards both stay
  // at their maximum.
  const float strength = std::min(1.0f, speed / 12);
  cue("impact", 0.4f + 0.6f * strength);
  DrivingFeedback* f = instance.get();
  if (f && f->chaseCamera) f->chaseCamera->shake(0.15f + 0.5f * strength, 0.45f);
}

void ImpactSensor::contactBegin(eng::Object&) {
  if (const auto* car = object().get<eng::CarController>()) DrivingFeedback::knock(std::fabs(car->speed()));
}

ENG_REGISTER_TYPE(DrivingFeedback);
ENG_REGISTER_TYPE(ImpactSensor);

void DrivingFeedback::reflect(eng::TypeBuilder<DrivingFeedback>& t) {
  t.instance(&instance)
      .field("effects", &DrivingFeedback::effects)
      .field("engineSound", &DrivingFeedback::engineSound)
      .field("chaseCamera", &DrivingFeedback::chaseCamera);
}

void ImpactSensor::reflect(eng::TypeBuilder<ImpactSensor>&) {}
