#include "menu/ui/OnEnableKillThis.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace {
constexpr const char* kRoutine = "KillAfterDelay";
}

void OnEnableKillThis::shown() {
  childAnimator = object().getInChildren<eng::Animator>();
  // Game time would freeze it while paused: the routine drives it by hand instead.
  if (childAnimator) childAnimator->speed = 0;
  startRoutine(KillAfterDelay(kDelay), kRoutine);
}

// A countdown left over from an earlier showing must not cut a later one short. The routine's
// own last step hides the object while it runs; it ends by itself right after.
void OnEnableKillThis::hidden() {
  if (!hidingItself_) stopRoutine(kRoutine);
}

eng::Routine OnEnableKillThis::KillAfterDelay(float delay) {
  float elapsed = 0;
  animationTime = 0;
  playAt(0);
  while (elapsed < delay) {
    const float realDelta = eng::gameTime().realDelta;
    // A controller without clips has no length to measure progress by: it stays at the start.
    if (childAnimator && childAnimator->firstClipLength() > 0) {
      animationTime += realDelta / childAnimator->firstClipLength();
      playAt(animationTime);
    }
    elapsed += realDelta;
    co_await eng::nextFrame();
  }
  hidingItself_ = true;
  object().setActive(false);
  hidingItself_ = false;
}

void OnEnableKillThis::playAt(float normalizedTime) {
  if (childAnimator) childAnimator->play(kState, normalizedTime);
}

ENG_REGISTER_TYPE(OnEnableKillThis);

void OnEnableKillThis::reflect(eng::TypeBuilder<OnEnableKillThis>& t) {
  t.field("childAnimator", &OnEnableKillThis::childAnimator)
      .field("animationTime", &OnEnableKillThis::animationTime)
      .op(kRoutine, &OnEnableKillThis::KillAfterDelay);
}
