#include "gameplay/LevelRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace gameplay {

namespace {
constexpr float kSmoothSpeed = 1.5f;  // m/s: walking pace counts as a perfect stop
constexpr float kRoughSpeed = 10;     // m/s: this fast or faster scores nothing

int storedMode() { return classicMode() ? 1 : 2; }
}  // namespace

BestResult bestResult(int mode, int level) {
  eng::PreferenceStore& store = eng::prefs();
  return {store.getInt(keys::bestTime(mode, level), 0), store.getInt(keys::bestSmoothness(mode, level), 0)};
}

std::string raceTime(int hundredths) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return buf;
}

int smoothness(float speed) {
  const float s = std::fabs(speed);
  if (!std::isfinite(s)) return 0;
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
  if (finishedAt_ < 0 && congratulating) finishedAt_ = eng::Engine::current().time().game;
  // ... and the result counts when the clear pays out.
  const bool cleared = level->LevelClearPanel && level->LevelClearPanel->activeInHierarchy();
  if (finishedAt_ >= 0 && cleared && level->canClear) finish();
}

void LevelRecord::finish() {
  written_ = true;
  const int mode = gameplay::storedMode();
  const int level = gameplay::levelNumber();
  const int time = std::max(1, static_cast<int>(std::lround((finishedAt_ - startedAt_) * 100)));
  const int smooth = stops_ > 0 ? smoothSum_ / stops_ : 100;
  const gameplay::BestResult best = gameplay::bestResult(mode, level);
  const bool better = best.hundredths <= 0 || time < best.hundredths || (time == best.hundredths && smooth > best.smoothPercent);
  if (better) {
    eng::PreferenceStore& store = eng::prefs();
    store.setInt(keys::bestTime(mode, level), time);
    store.setInt(keys::bestSmoothness(mode, level), smooth);
  }
  if (eng::Text* text = resultText.get())
    text->text = "Time " + gameplay::raceTime(time) + "   Smooth stops " + std::to_string(smooth) + " %";
  if (eng::Text* text = bestText.get())
    text->text = better ? std::string("New best!")
                        : "Best " + gameplay::raceTime(best.hundredths) + "   " + std::to_string(best.smoothPercent) + " %";
}

ENG_REGISTER_TYPE(LevelRecord);

void LevelRecord::reflect(eng::TypeBuilder<LevelRecord>& t) {
  t.instance(&instance).field("resultText", &LevelRecord::resultText).field("bestText", &LevelRecord::bestText);
}
