/*
 * Plays and stops the horn source held by the level manager. Each press and release looks it up
 * afresh and does nothing when the manager or its source is missing.
 */
#include "gameplay/HornSound.h"

#include "gameplay/LevelManager.h"
#include "gameplay/SceneRefs.h"

namespace {
eng::AudioSource* horn() {
  LevelManager* level = gameplay::required(LevelManager::instance, "LevelManager");
  return level ? gameplay::required(level->Hornn, "Hornn") : nullptr;
}
}  // namespace

void HornSound::pointerDown(const eng::PointerEvent&) {
  if (eng::AudioSource* h = horn()) h->play();
}

void HornSound::pointerUp(const eng::PointerEvent&) {
  if (eng::AudioSource* h = horn()) h->stop();
}

ENG_REGISTER_TYPE(HornSound);

void HornSound::reflect(eng::TypeBuilder<HornSound>&) {}
