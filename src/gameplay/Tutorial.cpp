/*
 * Sets the scene up on the first frame for a first or a later play, and brings the race hint on
 * with a routine that waits in real time. The hint's visibility is shared: firstFrame() clears it,
 * wait1() sets it after the delay and finishRace() clears it again.
 */
#include "gameplay/Tutorial.h"

#include "gameplay/LevelProgress.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/Log.h"

using gameplay::setShown;

void Tutorial::created() { instance = this; }

void Tutorial::firstFrame() {
  if (gameplay::firstPlay()) {
    startRoutine(wait1(), "wait1");
    for (auto& o : HideFirstTime) setShown(o, "HideFirstTime", false);
    eng::Log::print("Hide some");
  } else {
    for (auto& o : HideFirstTime) setShown(o, "HideFirstTime", true);
    for (auto& o : ShowFirsTime) setShown(o, "ShowFirsTime", false);
  }
  // Runs for both branches: on a later play no routine follows, so the hint stays hidden.
  setShown(RaceTutorial, "RaceTutorial", false);
}

eng::Routine Tutorial::wait1() {
  co_await eng::realSeconds(kRaceHintDelay);
  setShown(RaceTutorial, "RaceTutorial", true);
}

void Tutorial::finishRace() { setShown(RaceTutorial, "RaceTutorial", false); }

ENG_REGISTER_TYPE(Tutorial);

void Tutorial::reflect(eng::TypeBuilder<Tutorial>& t) {
  t.instance(&instance)
      .field("RaceTutorial", &Tutorial::RaceTutorial)
      .field("brakeTutorial", &Tutorial::brakeTutorial)
      .field("HideFirstTime", &Tutorial::HideFirstTime)
      .field("ShowFirsTime", &Tutorial::ShowFirsTime)
      .op("wait1", &Tutorial::wait1)
      .op("finishRace", &Tutorial::finishRace);
}
