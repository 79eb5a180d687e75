// The level-finish bonus selector on the ads manager's bonus panel: a multiplier of 2, 3 or 4,
// and the claim that asks for the video whose payout adds the bonus coins (paid by the level
// manager of the gameplay scene).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class RewardIndex : public eng::Component {
 public:
  static inline eng::Ref<RewardIndex> instance;
  static constexpr int kCoinsPerStep = 200;

  int RewardValue = 0;  // no multiplier until one is chosen
  eng::Ref<eng::Text> RewardText;

  void created() override;

  void Index2() { choose(2); }
  void Index3() { choose(3); }
  void Index4() { choose(4); }
  void updateReward();
  void skipReward2xPanel();

  static void reflect(eng::TypeBuilder<RewardIndex>& t);

 private:
  void choose(int multiplier);
  void showClaim() const;
};
