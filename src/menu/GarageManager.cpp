/*
 * Keeps the garage display in step with the preference store, where vehicles are numbered from 1
 * while the lists start at 0. Browsing changes only currentVehicle and the objects shown; the
 * choice is stored when SetVehiclePlayerPref runs. Buying, the ad grant and the unlock of all cars
 * write lock entries first and then call UnlockVehicles, which reads them back to switch overlays
 * and select buttons. The coin text and the menu's panels are reached through MainManager, and its
 * absence skips only those updates.
 */
#include "menu/GarageManager.h"

#include "menu/MainManager.h"
#include "menu/MenuRefs.h"
#include "menu/SoundManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

using menu::setShown;

std::string GarageManager::_CURRENT_VEHICLE = keys::CurrentVehicle;
std::string GarageManager::_COINS = keys::Coins;

namespace {

// Turns a vehicle number into a pointer to its list entry: with three entries, 3 gives index 2,
// while 0 and 4 give null. The pointer leads into the list itself, so it holds only until the list
// is resized, and the Ref it points to may still be empty.
template <typename T>
const eng::Ref<T>* at(const std::vector<eng::Ref<T>>& list, int vehicle) {
  const int i = vehicle - 1;
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(i)];
}

// A number past the end of this list is skipped, so UnlockVehicles can walk lists shorter than
// Vehicles.
void showEntry(const std::vector<eng::Ref<eng::Object>>& list, int vehicle, bool on) {
  if (const auto* ref = at(list, vehicle)) setShown(*ref, on);
}

}  // namespace

void GarageManager::created() { instance = this; }

void GarageManager::firstFrame() {
  SetDefaultVehicle();
  UnlockVehicles();
  eng::prefs().setInt(keys::vehicleLock(1), 1);
  SetTextToSelected();
}

void GarageManager::SetDefaultVehicle() {
  const int saved = eng::prefs().getInt(_CURRENT_VEHICLE, 1);
  SetVehicle(saved);
  // Takes the saved number even when SetVehicle found no such bus; the next ChangeVehicle wraps it
  // back into range.
  currentVehicle = saved;
}

// A stored number outside the garage shows nothing rather than another bus.
void GarageManager::SetVehicle(int choice) {
  for (const auto& model : Vehicles) setShown(model, false);
  for (const auto& panel : VehiclePanels) setShown(panel, false);
  if (Vehicles.empty() || VehiclePanels.empty()) {
    eng::Log::print("Vehicle and Vehicle Panel are not ASSIGNED");
    return;
  }
  // The number must fit both lists: with five models and four panels, choice 5 shows neither.
  if (!at(Vehicles, choice) || !at(VehiclePanels, choice)) {
    eng::Log::error("Garage: no vehicle " + std::to_string(choice) + " (there are " + std::to_string(vehicleCount()) + ")");
    return;
  }
  showEntry(Vehicles, choice, true);
  showEntry(VehiclePanels, choice, true);
}

void GarageManager::ChangeVehicle(int choice) {
  currentVehicle += choice;
  // Wraps at both ends: with five buses, a step of 1 from 5 gives 6 and so 1, and a step of -1
  // from 1 gives 0 and so 5.
  if (currentVehicle > vehicleCount()) currentVehicle = 1;
  else if (currentVehicle <= 0) currentVehicle = vehicleCount();
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayAudio(menu::kClipBrowse);
  SetVehicle(currentVehicle);
}

void GarageManager::UnlockVehicles() {
  for (int k = 1; k <= vehicleCount(); ++k) {
    // Only a stored 1 counts as owned; a missing entry reads as 0, so that bus shows its lock
    // overlay and no select button.
    const bool owned = eng::prefs().getInt(keys::vehicleLock(k), 0) == 1;
    showEntry(VehicleLocks, k, !owned);
    showEntry(SelectVehicleButtons, k, owned);
  }
}

// The balance only ever drops by a price it covers, so it cannot leave the int range; a price
// authored below zero would add, and saturates like every other add.
void GarageManager::BuyVehicle(int choice) {
  const int balance = eng::prefs().getInt(_COINS, 0);
  const int index = choice - 1;
  if (index < 0 || static_cast<size_t>(index) >= VehiclePrices.size()) {
    eng::Log::error("Garage: no price for vehicle " + std::to_string(choice));
    return;
  }
  const int price = VehiclePrices[static_cast<size_t>(index)];
  MainManager* menu = MainManager::instance.get();
  // A balance equal to the price is enough: 500 coins buy a bus priced 500 and leave 0.
  if (balance >= price) {
    eng::prefs().setInt(keys::vehicleLock(choice), 1);
    UnlockVehicles();
    // The price is widened before it is negated, as the lowest int has no positive counterpart in
    // int.
    eng::prefs().setInt(_COINS, eng::saturatingAdd(balance, -static_cast<int64_t>(price)));
    if (menu) {
      menu->RefreshCoinsText();
      menu->CheckBtns();
    }
  } else if (menu && menu->NotEnoughCoinsPanel) {
    menu->ShowNotEnoughCoinsPanel(true);
  }
}

void GarageManager::SetVehiclePlayerPref() {
  eng::prefs().setInt(_CURRENT_VEHICLE, currentVehicle);
  if (MainManager* menu = MainManager::instance.get()) {
    menu->ShowModesPanel();
    menu->ShowGaragePanel(false);
  }
  SetTextToSelected();
}

void GarageManager::SetTextToSelected() {
  for (const auto& label : selectionText)
    if (label) label->text = "SELECT";
}

// Grants the bus without reading or changing the coin balance.
void GarageManager::_BuyVehicleWithAd(int choice) {
  eng::prefs().setInt(keys::vehicleLock(choice), 1);
  UnlockVehicles();
}

void GarageManager::UnlockAllCars() {
  for (size_t k = 1; k <= VehicleLocks.size(); ++k) eng::prefs().setInt(keys::vehicleLock(static_cast<int>(k)), 1);
  UnlockVehicles();
}

ENG_REGISTER_TYPE(GarageManager);

void GarageManager::reflect(eng::TypeBuilder<GarageManager>& t) {
  t.instance(&instance)
      .staticField("_CURRENT_VEHICLE", &GarageManager::_CURRENT_VEHICLE)
      .staticField("_COINS", &GarageManager::_COINS)
      .field("VehiclePanels", &GarageManager::VehiclePanels)
      .field("VehicleLocks", &GarageManager::VehicleLocks)
      .field("SelectVehicleButtons", &GarageManager::SelectVehicleButtons)
      .field("Vehicles", &GarageManager::Vehicles)
      .field("VehiclePrices", &GarageManager::VehiclePrices)
      .field("selectionText", &GarageManager::selectionText)
      .field("currentVehicle", &GarageManager::currentVehicle)
      .op("SetDefaultVehicle", &GarageManager::SetDefaultVehicle)
      .op("SetVehicle", &GarageManager::SetVehicle)
      .op("ChangeVehicle", &GarageManager::ChangeVehicle)
      .op("UnlockVehicles", &GarageManager::UnlockVehicles)
      .op("BuyVehicle", &GarageManager::BuyVehicle)
      .op("SetVehiclePlayerPref", &GarageManager::SetVehiclePlayerPref)
      .op("SetTextToSelected", &GarageManager::SetTextToSelected)
      .op("_BuyVehicleWithAd", &GarageManager::_BuyVehicleWithAd)
      .op("UnlockAllCars", &GarageManager::UnlockAllCars);
}
