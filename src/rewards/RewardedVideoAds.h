// What a rewarded video grants. A caller writes an option code into `option` and asks for a
// video; each payout applies the code's grant (GiveFinishReward). Coin packs and unlocks need
// several videos: their counters live in the store and show on the store panel, and the grant
// is paid when a counter reaches its target. Survives scene changes: the one made in the menu
// also pays in the gameplay scene.
#pragma once

#include <array>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class RewardedVideoAds : public eng::Component {
 public:
  static inline eng::Ref<RewardedVideoAds> instance;
  static constexpr int kPacks = 6;

  eng::Ref<eng::Text> Gold1Text, Gold2Text, Gold3Text, Gold4Text, Gold5Text, Gold6Text;
  eng::Ref<eng::Text> UnlockLevelText;
  eng::Ref<eng::Text> UnlockFullGameText;
  eng::Ref<eng::Text> unlockBuses;
  eng::Ref<eng::Object> CoinsRewardPanel;
  eng::Ref<eng::Object> watchAgainButton;
  eng::Ref<eng::Text> CoinsReward;
  int option = 0;

  void created() override;
  void firstFrame() override;

  void ViewVideoAd();
  void WatchAgain();
  void GiveFinishReward();
  // Reads the nine counters from the store into the fields and their labels (first frame, and
  // when a new menu points the labels at its own).
  void showCounters();
  eng::Routine hideCoinRewardedPopup();
  void UnlockNextByReward();
  void UnlockNextByRewardTimer();

  // Videos a pack of code 1..6 needs and the coins it pays.
  static int packAmount(int code);
  eng::Text* packText(int code) const;

  // --- requests (RewardedVideoRequests.cpp) ------------------------------------------------
  // Asks for a video that pays the grant of `option` (ViewVideoAd, the level manager's codes).
  static void askForOption();
  // Writes the reward kind and asks for a video whose payout runs `grant` and nothing else.
  static void askForKind(int kind, std::function<void()> grant);
  // A watched video's payout, by the path that asked for it (the ads manager calls it).
  static void payRequested();

  static void reflect(eng::TypeBuilder<RewardedVideoAds>& t);

 private:
  struct Request {
    enum class Path { None, Option, Kind } path = Path::None;
    int kind = 0;
    std::function<void()> grant;
  };
  static Request& lastRequest();

  void coinPack(int code);
  // One more video toward an unlock; true when the counter has just reached its target.
  bool countToward(int& counter, const char* key, int target, eng::Text* label);
  void giveBus();
  void payCoins(int amount);

  std::array<int, kPacks> gold_{};  // gold1 ... gold6
  int unlockFullGame_ = 0;
  int UnlockLevels_ = 0;
  int unlockBus_ = 0;
};
