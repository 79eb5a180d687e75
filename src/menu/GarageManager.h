// The garage: one bus on display at a time in the menu's 3D set, browsed with previous and next,
// bought with coins while locked, selected while owned (selecting goes straight on to the mode
// choice). Ownership is "VehicleLock" + number, the selection "CurrentVehicle".
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class GarageManager : public eng::Component {
 public:
  static std::string _CURRENT_VEHICLE;
  static std::string _COINS;
  static inline eng::Ref<GarageManager> instance;

  std::vector<eng::Ref<eng::Object>> VehiclePanels;          // per bus: its information panel
  std::vector<eng::Ref<eng::Object>> VehicleLocks;           // per bus: lock overlay with price and buy
  std::vector<eng::Ref<eng::Object>> SelectVehicleButtons;   // per bus: shown while owned
  std::vector<eng::Ref<eng::Object>> Vehicles;               // per bus: its model in the 3D set
  std::vector<int> VehiclePrices;                            // per bus, in coins
  std::vector<eng::Ref<eng::Text>> selectionText;
  int currentVehicle = 1;

  void created() override;
  void firstFrame() override;

  void SetDefaultVehicle();
  void SetVehicle(int choice);
  void ChangeVehicle(int choice);
  void UnlockVehicles();
  void BuyVehicle(int choice);
  void SetVehiclePlayerPref();
  void SetTextToSelected();
  void _BuyVehicleWithAd(int choice);
  void UnlockAllCars();

  int vehicleCount() const { return static_cast<int>(Vehicles.size()); }

  static void reflect(eng::TypeBuilder<GarageManager>& t);
};
