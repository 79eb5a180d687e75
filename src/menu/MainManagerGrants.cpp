// The coin balance and the grants that rewarded videos pay: coin packs, unlocking every bus,
// every level or the whole game, and removing ads; and the offer buttons that hide once their
// content is owned.
#include <string>

#include "ads/AdsManager.h"
#include "menu/GarageManager.h"
#include "menu/MainManager.h"
#include "menu/MenuRefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

using menu::setShown;

namespace {
constexpr int kVehiclesOffered = 6;  // the all-vehicles offer covers buses 1 to 6
constexpr int kGiveCoinsOnAd = 200;
constexpr int kGoldPacks[] = {200, 500, 700, 900, 1100, 1300};
}  // namespace

void MainManager::RefreshCoinsText() {
  const std::string balance = std::to_string(eng::prefs().getInt(keys::Coins, 0));
  for (const auto& label : coinsText)
    if (label) label->text = balance;
}

// A balance at the top of the int range stays there instead of wrapping to a debt.
void MainManager::_GiveCoinsOnAd(int amount) {
  eng::addToInt(eng::prefs(), keys::Coins, amount, 0);
  RefreshCoinsText();
}

void MainManager::GiveCoinsOnAd() { _GiveCoinsOnAd(kGiveCoinsOnAd); }
void MainManager::_gold1() { _GiveCoinsOnAd(kGoldPacks[0]); }
void MainManager::_gold2() { _GiveCoinsOnAd(kGoldPacks[1]); }
void MainManager::_gold3() { _GiveCoinsOnAd(kGoldPacks[2]); }
void MainManager::_gold4() { _GiveCoinsOnAd(kGoldPacks[3]); }
void MainManager::_gold5() { _GiveCoinsOnAd(kGoldPacks[4]); }
void MainManager::_gold6() { _GiveCoinsOnAd(kGoldPacks[5]); }

void MainManager::_UnlockFullGame() {
  _unlockAllCars();
  _unlockAllLevels();
  RemoveAd();
}

void MainManager::RemoveAd() {
  eng::prefs().setInt(keys::AdsUnlock, 1);
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->HideSmallBanner();
    ads->HideLargeBanner();
  }
  CheckBtns();
}

void MainManager::CheckBtns() {
  eng::PreferenceStore& store = eng::prefs();
  const bool allLevels = store.getInt(keys::UnlockedLevels, 1) >= levelCount() && store.getInt(keys::Mode2, 1) >= levelCount();
  if (allLevels) setShown(lvlBtn, false);
  const bool adsRemoved = store.getInt(keys::AdsUnlock, 0) == 1;
  if (adsRemoved) setShown(adBtn, false);
  bool allVehicles = true;
  for (int k = 1; k <= kVehiclesOffered && allVehicles; ++k) allVehicles = store.getInt(keys::vehicleLock(k), 0) == 1;
  if (allVehicles) setShown(busBtn, false);
  if (allLevels && adsRemoved && allVehicles && allBtn) {
    allBtn->setLocalScale({0, 0, 0});
    allBtn->setActive(false);
  }
}

void MainManager::_unlockAllCars() {
  GarageManager* garage = GarageManager::instance.get();
  if (!garage) {
    eng::Log::error("MainManager: no garage in this scene, no vehicle unlocked");
    return;
  }
  for (size_t k = 1; k <= garage->VehicleLocks.size(); ++k) eng::prefs().setInt(keys::vehicleLock(static_cast<int>(k)), 1);
  garage->UnlockVehicles();
  CheckBtns();
}
