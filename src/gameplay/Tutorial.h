// The hints of a first play: a race hint telling the player to drive on, and a brake hint
// before a stop. Some interface elements are hidden during the first play, others shown only
// then. The first play is the preference "FirstTime" reading 1, as it does while absent.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class Tutorial : public eng::Component {
 public:
  static inline eng::Ref<Tutorial> instance;
  static constexpr double kRaceHintDelay = 1.5;  // real time

  eng::Ref<eng::Object> RaceTutorial;
  eng::Ref<eng::Object> brakeTutorial;
  std::vector<eng::Ref<eng::Object>> HideFirstTime;
  std::vector<eng::Ref<eng::Object>> ShowFirsTime;

  void created() override;
  void firstFrame() override;

  eng::Routine wait1();
  void finishRace();

  static void reflect(eng::TypeBuilder<Tutorial>& t);
};
