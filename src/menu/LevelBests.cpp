/*
 * Fills each assigned label from the stored results, reading mode 1 for the classic list and mode
 * 2 for the timed one.
 */
#include "menu/LevelBests.h"

#include <string>

#include "state/BestResults.h"

namespace {

void show(const std::vector<eng::Ref<eng::Text>>& labels, int mode) {
  for (size_t i = 0; i < labels.size(); ++i) {
    eng::Text* label = labels[i].get();
    if (!label) continue;
    const best::Result result = best::stored(mode, static_cast<int>(i) + 1);
    // Writing an empty text for a level without a result also removes whatever the label held
    // before.
    label->text = result.exists() ? best::raceTime(result.hundredths) + "  " + std::to_string(result.smoothPercent) + "%" : "";
  }
}

}  // namespace

void LevelBests::shown() {
  show(classicBests, 1);
  show(timedBests, 2);
}

ENG_REGISTER_TYPE(LevelBests);

void LevelBests::reflect(eng::TypeBuilder<LevelBests>& t) {
  t.field("classicBests", &LevelBests::classicBests).field("timedBests", &LevelBests::timedBests);
}
