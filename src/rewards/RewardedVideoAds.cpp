/*
 * Turns the current option code into its grant and keeps the video counters behind the grants that
 * need several videos. GiveFinishReward picks the branch; coin packs go through coinPack and the
 * unlocks through countToward, and both raise the stored counter, refresh its label and clear it
 * when the target is met. The store holds the lasting counts, while the fields are copies for the
 * labels and for reflection. Grants reach the menu or the level through their instances, so the
 * parts that need an absent one are skipped.
 */
#include "rewards/RewardedVideoAds.h"

#include <string>

#include "gameplay/LevelManager.h"
#include "menu/MainManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace {

// A missing panel is skipped, so the rest of a grant still goes through.
void setShown(const eng::Ref<eng::Object>& o, bool on) {
  if (eng::Object* p = o.get()) p->setActive(on);
}

void showCount(eng::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

// The vehicle number that giveBus both unlocks and selects.
constexpr int kBusOnOffer = 2;

// The part of a grant that acts on the menu, skipped outside the menu scene.
void onMenu(void (MainManager::*grant)()) {
  if (MainManager* menu = MainManager::instance.get()) (menu->*grant)();
}
// Videos needed for options 7, 8 and 9: with 5 for the buses, the fifth payout unlocks them and
// the count restarts at 0.
constexpr int kBusVideos = 5, kLevelsVideos = 6, kFullGameVideos = 8;

}  // namespace

ENG_REGISTER_TYPE(RewardedVideoAds);

void RewardedVideoAds::created() {
  // The most recently created component becomes the instance that payouts and reflection use.
  instance = this;
  object().dontDestroyOnLoad();
}

void RewardedVideoAds::firstFrame() { showCounters(); }

void RewardedVideoAds::showCounters() {
  eng::PreferenceStore& store = eng::prefs();
  for (int code = 1; code <= kPacks; ++code) {
    // Pack codes start at 1 and array slots at 0, so code 6 sits in slot 5.
    gold_[static_cast<size_t>(code - 1)] = store.getInt(keys::goldPack(code), 0);
    showCount(packText(code), gold_[static_cast<size_t>(code - 1)]);
  }
  unlockFullGame_ = store.getInt(keys::UnlockFullGame, 0);
  UnlockLevels_ = store.getInt(keys::UnlockLevelsVideos, 0);
  unlockBus_ = store.getInt(keys::UnlockBus, 0);
  showCount(UnlockFullGameText.get(), unlockFullGame_);
  showCount(UnlockLevelText.get(), UnlockLevels_);
  showCount(unlockBuses.get(), unlockBus_);
}

int RewardedVideoAds::packAmount(int code) {
  static constexpr int kAmounts[kPacks] = {200, 500, 700, 900, 1100, 1300};
  // Code 4 gives index 3, which is 900 coins; a code outside 1..6 gives 0 rather than reading past
  // the table.
  return code >= 1 && code <= kPacks ? kAmounts[code - 1] : 0;
}

eng::Text* RewardedVideoAds::packText(int code) const {
  const eng::Ref<eng::Text>* texts[kPacks] = {&Gold1Text, &Gold2Text, &Gold3Text, &Gold4Text, &Gold5Text, &Gold6Text};
  return code >= 1 && code <= kPacks ? texts[code - 1]->get() : nullptr;
}

// --- the grant -----------------------------------------------------------------------------------

void RewardedVideoAds::GiveFinishReward() {
  // One branch by the code as it stands; the code stays for the next video.
  if (option >= 1 && option <= kPacks) {
    // Codes 1 to 6 are the packs themselves, so the option is passed on as the pack code; an
    // option outside 1..14 matches no branch and grants nothing.
    coinPack(option);
  } else if (option == 7) {
    // The unlock runs only on the payout that completes the count; earlier ones just move the
    // counter.
    if (countToward(unlockBus_, keys::UnlockBus, kBusVideos, unlockBuses.get())) onMenu(&MainManager::_unlockAllCars);
  } else if (option == 8) {
    if (countToward(UnlockLevels_, keys::UnlockLevelsVideos, kLevelsVideos, UnlockLevelText.get()))
      onMenu(&MainManager::_unlockAllLevels);
  } else if (option == 9) {
    if (countToward(unlockFullGame_, keys::UnlockFullGame, kFullGameVideos, UnlockFullGameText.get()))
      onMenu(&MainManager::_UnlockFullGame);
  } else if (option == 10) {
    if (LevelManager* level = LevelManager::instance.get()) level->_TwoXReward();
  } else if (option == 11) {
    if (LevelManager* level = LevelManager::instance.get()) {
      level->skipNextttt();
      setShown(level->LevelFailPanel, false);
    }
  } else if (option == 12) {
    UnlockNextByReward();
  } else if (option == 13) {
    UnlockNextByRewardTimer();
  } else if (option == 14) {
    giveBus();
  }
}

void RewardedVideoAds::coinPack(int code) {
  // A reference into the array, so the changes below also update the field that reflection reads.
  // The code must be 1..6, which GiveFinishReward checks before calling.
  int& counter = gold_[static_cast<size_t>(code - 1)];
  const std::string key = keys::goldPack(code);
  counter = eng::addToInt(eng::prefs(), key, 1);
  showCount(packText(code), counter);
  setShown(CoinsRewardPanel, true);
  // Pack 1 is complete after one video, so its popup starts at once and no remaining count is
  // shown. Pack 3 reads 2 more after the first video and 1 more after the second.
  if (code == 1) startRoutine(hideCoinRewardedPopup(), "hideCoinRewardedPopup");
  else if (CoinsReward)
    CoinsReward->text = "WATCH " + std::to_string(code - counter) + " MORE VIDEOS TO CLAIM YOUR REWARD ";
  // The pack's code is also its number of videos: pack 3 pays 700 coins on the third.
  if (counter != code) return;

  // Field, store and label all go back to 0 so the pack can be earned again; a count left at its
  // target would be one past it after the next video and would not match.
  counter = 0;
  eng::prefs().setInt(key, 0);
  showCount(packText(code), 0);
  const int amount = packAmount(code);
  payCoins(amount);
  if (CoinsReward) CoinsReward->text = "CONGRATULATIONS " + std::to_string(amount) + " COINS HAS BEEN REWARDED";
  setShown(watchAgainButton, false);
  // Larger packs leave the panel open between videos and time its closing only now; pack 1 started
  // its popup above.
  if (code != 1) startRoutine(hideCoinRewardedPopup(), "hideCoinRewardedPopup");
  else if (MainManager* menu = MainManager::instance.get()) setShown(menu->NotEnoughCoinsPanel, false);
}

bool RewardedVideoAds::countToward(int& counter, const char* key, int target, eng::Text* label) {
  // The field takes the result of the stored addition, so it follows the store instead of counting
  // on its own.
  counter = eng::addToInt(eng::prefs(), key, 1);
  showCount(label, counter);
  // A count pushed past its target outside the game never equals it again: that grant waits.
  if (counter != target) return false;
  counter = 0;
  eng::prefs().setInt(key, 0);
  showCount(label, 0);
  return true;
}

void RewardedVideoAds::giveBus() {
  // Both writes go to the store whether or not a level is running; only the panel swap below needs
  // the level manager.
  eng::prefs().setInt(keys::vehicleLock(kBusOnOffer), 1);
  eng::prefs().setInt(keys::CurrentVehicle, kBusOnOffer);
  if (LevelManager* level = LevelManager::instance.get()) {
    setShown(level->BusGive, false);
    setShown(level->BusGavee, true);
  }
}

// Coins go through the menu, which refreshes its coin texts; without the menu, into the store.
void RewardedVideoAds::payCoins(int amount) {
  if (MainManager* menu = MainManager::instance.get()) menu->_GiveCoinsOnAd(amount);
  else eng::addToInt(eng::prefs(), keys::Coins, amount);
}

eng::Routine RewardedVideoAds::hideCoinRewardedPopup() {
  // Timed in real seconds, so a paused or slowed game does not hold the popup open. It closes
  // about 2.5 s after the start, and the second show covers a panel hidden during the first half
  // second.
  co_await eng::realSeconds(0.5);
  setShown(CoinsRewardPanel, true);
  co_await eng::realSeconds(2);
  setShown(CoinsRewardPanel, false);
}

void RewardedVideoAds::UnlockNextByReward() {
  // The stored progress is raised before the menu is called, and it is kept when there is no menu.
  eng::addToInt(eng::prefs(), keys::UnlockedLevels, 1, 1);
  onMenu(&MainManager::UnlockLevels);
}

void RewardedVideoAds::UnlockNextByRewardTimer() {
  eng::addToInt(eng::prefs(), keys::Mode2, 1, 1);
  onMenu(&MainManager::UnlockLevels);
}

void RewardedVideoAds::reflect(eng::TypeBuilder<RewardedVideoAds>& t) {
  t.instance(&RewardedVideoAds::instance);
  // Each getter captures its code by value because it runs after the loop variable is gone; gold1
  // reads slot 0 and gold6 slot 5.
  for (int code = 1; code <= kPacks; ++code)
    t.readOnly<int>("gold" + std::to_string(code),
                    [code](const RewardedVideoAds& r) { return r.gold_[static_cast<size_t>(code - 1)]; });
  t.readOnly<int>("unlockFullGame", [](const RewardedVideoAds& r) { return r.unlockFullGame_; })
      .readOnly<int>("UnlockLevels", [](const RewardedVideoAds& r) { return r.UnlockLevels_; })
      .readOnly<int>("unlockBus", [](const RewardedVideoAds& r) { return r.unlockBus_; })
      .field("Gold1Text", &RewardedVideoAds::Gold1Text)
      .field("Gold2Text", &RewardedVideoAds::Gold2Text)
      .field("Gold3Text", &RewardedVideoAds::Gold3Text)
      .field("Gold4Text", &RewardedVideoAds::Gold4Text)
      .field("Gold5Text", &RewardedVideoAds::Gold5Text)
      .field("Gold6Text", &RewardedVideoAds::Gold6Text)
      .field("UnlockLevelText", &RewardedVideoAds::UnlockLevelText)
      .field("UnlockFullGameText", &RewardedVideoAds::UnlockFullGameText)
      .field("unlockBuses", &RewardedVideoAds::unlockBuses)
      .field("CoinsRewardPanel", &RewardedVideoAds::CoinsRewardPanel)
      .field("watchAgainButton", &RewardedVideoAds::watchAgainButton)
      .field("CoinsReward", &RewardedVideoAds::CoinsReward)
      .field("option", &RewardedVideoAds::option)
      .op("ViewVideoAd", &RewardedVideoAds::ViewVideoAd)
      .op("WatchAgain", &RewardedVideoAds::WatchAgain)
      .op("GiveFinishReward", &RewardedVideoAds::GiveFinishReward)
      .op("hideCoinRewardedPopup", &RewardedVideoAds::hideCoinRewardedPopup)
      .op("UnlockNextByReward", &RewardedVideoAds::UnlockNextByReward)
      .op("UnlockNextByRewardTimer", &RewardedVideoAds::UnlockNextByRewardTimer);
}
