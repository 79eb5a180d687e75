// A five-second countdown label that starts whenever its object is shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class TimeCounter : public eng::Component {
 public:
  float timeLeft = 0;  // seconds of game time
  bool decreaseTimer = false;
  eng::Ref<eng::Text> timerText;

  void shown() override;
  void frame() override;

  void StartTimer();

  static constexpr float kSeconds = 5;

  static void reflect(eng::TypeBuilder<TimeCounter>& t);

 private:
  void showText(const std::string& text);
};
