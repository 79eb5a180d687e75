/*
 * Counts game time down in frame() once StartTimer() has armed it, and disarms itself at zero;
 * showing the object again restarts the full count.
 */
#include "menu/ui/TimeCounter.h"

#include "menu/ui/NumberText.h"
#include "platform/engine/Engine.h"

void TimeCounter::shown() { StartTimer(); }

void TimeCounter::StartTimer() {
  timeLeft = kSeconds;
  decreaseTimer = true;
}

void TimeCounter::frame() {
  if (!decreaseTimer) return;
  timeLeft -= eng::gameTime().delta;
  showText(ui::wholeText(timeLeft));
  if (timeLeft <= 0) {
    decreaseTimer = false;
    // The last step can land below zero, as in 0.010 - 0.016 = -0.006, so the label is overwritten
    // with a plain 0.
    showText("0");
  }
}

void TimeCounter::showText(const std::string& text) {
  if (timerText) timerText->text = text;
}

ENG_REGISTER_TYPE(TimeCounter);

void TimeCounter::reflect(eng::TypeBuilder<TimeCounter>& t) {
  t.field("timeLeft", &TimeCounter::timeLeft)
      .field("decreaseTimer", &TimeCounter::decreaseTimer)
      .field("timerText", &TimeCounter::timerText)
      .op("StartTimer", &TimeCounter::StartTimer);
}
