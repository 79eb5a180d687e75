// Logs each daily prize as it is claimed (its unit, then its amount), while shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class IntegrationDailyRewards : public eng::Component {
 public:
  void shown() override;
  void hidden() override;
  void OnClaimPrizeDailyRewards(int day);

  static void reflect(eng::TypeBuilder<IntegrationDailyRewards>& t);

 private:
  int handle_ = 0;
};
