// The menu's rewarded-video requests: coin packs, unlocking everything or every level, and
// one more level of either mode. Each writes its option code and asks through the grants
// object; the grant itself arrives with the payout.
#include "menu/MainManager.h"
#include "platform/engine/Log.h"
#include "rewards/RewardedVideoAds.h"

namespace {

constexpr int kFullGameOption = 9, kAllBusesOption = 7, kAllLevelsOption = 8, kNextClassicOption = 12, kNextTimedOption = 13;

RewardedVideoAds* grants() {
  RewardedVideoAds* r = RewardedVideoAds::instance.get();
  if (!r) eng::Log::print("RewardedVideoAds is Null");
  return r;
}

void askWith(int option) {
  if (RewardedVideoAds* r = grants()) {
    r->option = option;
    r->ViewVideoAd();
  }
}

// A pack's video; the pack's progress panel offers the next one at once.
void askForPack(int pack) {
  askWith(pack);
  if (RewardedVideoAds* r = grants())
    if (eng::Object* again = r->watchAgainButton.get()) again->setActive(true);
}

}  // namespace

void MainManager::gold1() { askForPack(1); }
void MainManager::gold2() { askForPack(2); }
void MainManager::gold3() { askForPack(3); }
void MainManager::gold4() { askForPack(4); }
void MainManager::gold5() { askForPack(5); }
void MainManager::gold6() { askForPack(6); }
void MainManager::UnlockFullGame() { askWith(kFullGameOption); }
void MainManager::unlockAllCars() { askWith(kAllBusesOption); }
void MainManager::unlockAllLevels() { askWith(kAllLevelsOption); }
void MainManager::WatchVideoToUnlock() { askWith(kNextClassicOption); }
void MainManager::watchVideoToUnlockTimeLevel() { askWith(kNextTimedOption); }
