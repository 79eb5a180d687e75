/*
 * Reacts only to an object tagged Player entering the trigger: whether this is a first play
 * decides if the brake hint is shown or hidden, and without a Tutorial instance nothing changes.
 */
#include "gameplay/starctBrakeTutorial.h"

#include "gameplay/LevelProgress.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/Tutorial.h"
#include "platform/engine/Object.h"

void starctBrakeTutorial::triggerEnter(eng::Object& other) {
  if (other.tag != "Player") return;
  Tutorial* tutorial = gameplay::required(Tutorial::instance, "Tutorial");
  if (!tutorial) return;
  if (gameplay::firstPlay()) {
    gameplay::setShown(tutorial->brakeTutorial, "brakeTutorial", true);
    tutorial->finishRace();
  } else {
    gameplay::setShown(tutorial->brakeTutorial, "brakeTutorial", false);
  }
}

ENG_REGISTER_TYPE(starctBrakeTutorial);

void starctBrakeTutorial::reflect(eng::TypeBuilder<starctBrakeTutorial>&) {}
