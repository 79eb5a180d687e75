// Logs each timed prize as it is claimed (its unit, then its amount), while shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class IntegrationTimedRewards : public eng::Component {
 public:
  void shown() override;
  void hidden() override;
  void OnClaimPrizeTimedRewards(int index);

  static void reflect(eng::TypeBuilder<IntegrationTimedRewards>& t);

 private:
  int handle_ = 0;
};
