/*
 * Times a level and scores its stops, then settles the outcome once. firstFrame takes the start
 * time, stopEntered adds up a score per stop, and frame polls the level manager's panels: the
 * congratulation panel fixes the end time, and the clear panel together with canClear leads to
 * finish.
 */
#include "gameplay/LevelRecord.h"

#include <algorithm>
#include <cmath>

#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "state/BestResults.h"
#include "state/PrefKeys.h"

namespace gameplay {

namespace {
constexpr float kSmoothSpeed = 1.5f;  // m/s: walking pace counts as a perfect stop
constexpr float kRoughSpeed = 10;     // m/s: this fast or faster scores nothing

int storedMode() { return classicMode() ? 1 : 2; }
}  // namespace

int smoothness(float speed) {
  const float s = std::fabs(speed);
  // A speed that is infinite or not a number scores 0 here, because lround has no defined result
  // for such a value.
  if (!std::isfinite(s)) return 0;
  // At 5.75 m/s the share is 1 - 4.25 / 8.5 = 0.5, which scores 50; the clamp holds slower speeds
  // at 100 and faster ones at 0 past the two limits.
  const float share = 1 - std::clamp((s - kSmoothSpeed) / (kRoughSpeed - kSmoothSpeed), 0.0f, 1.0f);
  return static_cast<int>(std::lround(share * 100));
}

}  // namespace gameplay

void LevelRecord::created() { instance = this; }

void LevelRecord::firstFrame() { startedAt_ = eng::Engine::current().time().game; }

void LevelRecord::stopEntered(float speed) {
  smoothSum_ += gameplay::smoothness(speed);
  ++stops_;
}

void LevelRecord::frame() {
  const LevelManager* level = LevelManager::instance.get();
  if (!level || written_) return;
  // The clock stops when the last stop is served (the congratulation comes up) ...
  const bool congratulating = level->congratsPanel && level->congratsPanel->activeInHierarchy();
  // A negative finishedAt_ means still running, so only the first frame with the panel up sets the
  // time.
  if (finishedAt_ < 0 && congratulating) finishedAt_ = eng::Engine::current().time().game;
  // ... and the result counts when the clear pays out.
  const bool cleared = level->LevelClearPanel && level->LevelClearPanel->activeInHierarchy();
  if (finishedAt_ >= 0 && cleared && level->canClear) finish();
}

void LevelRecord::finish() {
  // Set first, so frame returns early from now on while the clear panel stays up.
  written_ = true;
  const int mode = gameplay::storedMode();
  const int level = gameplay::levelNumber();
  // In hundredths of a second and at least 1: 83.456 s becomes 8346.
  const int time = std::max(1, static_cast<int>(std::lround((finishedAt_ - startedAt_) * 100)));
  // Integer division drops the fraction: scores of 100, 50 and 50 give 200 / 3 = 66. A run without
  // stops counts as 100.
  const int smooth = stops_ > 0 ? smoothSum_ / stops_ : 100;
  const best::Result previous = best::stored(mode, level);
  // Equalling the stored time and smoothness is not better, so the stored result stays.
  const bool better = !previous.exists() || time < previous.hundredths ||
                      (time == previous.hundredths && smooth > previous.smoothPercent);
  if (better) {
    eng::PreferenceStore& store = eng::prefs();
    store.setInt(keys::bestTime(mode, level), time);
    store.setInt(keys::bestSmoothness(mode, level), smooth);
  }
  if (eng::Text* text = resultText.get())
    text->text = "Time " + best::raceTime(time) + "   Smooth stops " + std::to_string(smooth) + " %";
  if (eng::Text* text = bestText.get())
    text->text = better ? std::string("New best!")
                        : "Best " + best::raceTime(previous.hundredths) + "   " + std::to_string(previous.smoothPercent) + " %";
}

ENG_REGISTER_TYPE(LevelRecord);

void LevelRecord::reflect(eng::TypeBuilder<LevelRecord>& t) {
  t.instance(&instance).field("resultText", &LevelRecord::resultText).field("bestText", &LevelRecord::bestText);
}
