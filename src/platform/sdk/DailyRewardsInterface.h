// The daily rewards screen: one card per day (today's highlighted, claimed ones marked), the
// time to the next prize, the claim button's ready state and the prize message panel. What
// its buttons do is the game's: each operation below runs the hook the game put in the table,
// using the screen's own steps (claimToday, hideMessage, refresh).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/DailyRewards.h"

namespace sdk {

class DailyRewardsInterface;

struct DailyRewardHooks {
  using Hook = std::function<void(DailyRewardsInterface&)>;
  Hook OnClaimClick;           // the claim button: today's prize
  Hook ClaimReward;            // take the prize as it is
  Hook DoubleReward;           // take it twice
  Hook WatchAdToDoubleReward;  // ask for a video that doubles it
  Hook OnDoubleRewardClick;    // the same from the card's double button
  Hook OnAdvanceDayClick;      // ask for a video that moves a day forward
  Hook _OnAdvanceDayClick;     // move a day forward
};

class DailyRewardsInterface : public eng::Component {
 public:
  static inline eng::Ref<DailyRewardsInterface> instance;
  static DailyRewardHooks& hooks();

  eng::Ref<DailyRewards> dailyRewards;
  // Each card has children "Day", "Prize" and "State" with texts and an image of its own.
  std::vector<eng::Ref<eng::Object>> cards;
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Button> advanceDayButton;
  eng::Ref<eng::Text> nextRewardText;
  eng::Ref<eng::Object> messagePanel;
  eng::Ref<eng::Text> messageText;
  bool readyToClaim = false;

  void created() override;
  void shown() override;
  void frame() override;

  // The screen's steps the hooks are made of.
  bool claimToday();  // claims through the component; shows the prize message when it paid
  void hideMessage();
  void refresh();     // works out the due prize again and redraws the cards and buttons

  void OnClaimClick();
  void ClaimReward();
  void DoubleReward();
  void WatchAdToDoubleReward();
  void OnDoubleRewardClick();
  void OnAdvanceDayClick();
  void _OnAdvanceDayClick();

  static void reflect(eng::TypeBuilder<DailyRewardsInterface>& t);

 private:
  void run(const DailyRewardHooks::Hook& hook, const char* name);
  void drawCards();
  void drawCountdown();
};

}  // namespace sdk
