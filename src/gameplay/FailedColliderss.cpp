/*
 * Fails the level when an object tagged Player touches this one.
 */
#include "gameplay/FailedColliderss.h"

#include "gameplay/FailReason.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/Object.h"

void FailedColliderss::contactBegin(eng::Object& other) {
  if (other.tag != "Player") return;
  if (LevelManager* level = gameplay::required(LevelManager::instance, "LevelManager")) {
    // Noted before LevelFailed(), so the text is already in place if that call shows the reason
    // label.
    gameplay::noteFailReason(gameplay::kHitTheBarrier);
    level->LevelFailed();
  }
}

ENG_REGISTER_TYPE(FailedColliderss);

void FailedColliderss::reflect(eng::TypeBuilder<FailedColliderss>&) {}
