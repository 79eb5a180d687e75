// The garage: a lit 3D set in front of the menu camera where the buses the gameplay drives
// turn slowly on a stand, and the panel over it (browse, the bus's name and handling figures,
// its price and buy control while locked, its select button while owned).
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/Rotate.h"
#include "gameplay/levels/Assets.h"
#include "gameplay/levels/Showroom.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFocus.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiKit.h"

namespace menuscene {

namespace {

using eng::Object;
using eng::Vec2;

// Prices rise with the bus; the second is in reach after two cleared levels (200 coins each).
constexpr int kPrices[] = {0, 400, 1000, 1800, 2800, 4000};
constexpr const char* kNames[] = {"MIDI BUS", "CITY BUS", "TOURING COACH", "SCHOOL BUS", "DOUBLE-DECKER", "ARTICULATED"};
constexpr float kTurnPerFrame = 0.5f;  // degrees: a slow showroom turn
constexpr float kTopBarHeight = 90;

Object& block(Object& parent, const std::string& name, eng::MeshShape shape, eng::Vec3 position, eng::Vec3 size,
              eng::Color color) {
  Object& o = Object::create(name, &parent);
  o.setLocalPosition(position);
  auto& mesh = o.add<eng::MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.color = color;
  return o;
}

std::string figure(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The bus's name and handling figures, with its lock overlay and select button below.
void buildBusPanel(const Build& b, Object& panel, int vehicle, const eng::VehicleSettings& tuning) {
  Object& info = kit::element(panel, "Vehicle" + std::to_string(vehicle), {0, -225}, {760, 230});
  kit::paint(info, kit::kOverlay).sprite = "rounded";
  kit::label(info, "Name", {0, 80}, {700, 50}, kNames[vehicle - 1], 38).get<eng::Text>()->color = kit::kGold;
  const std::string figures[] = {
      figure("Top speed %.0f km/h", tuning.maxSpeed * 3.6),
      figure("Engine %.0f kN", tuning.maxEngineForce / 1000.0),
      figure("Weight %.1f t", tuning.mass / 1000.0),
      figure("Length %.1f m", tuning.chassisSize.z),
  };
  for (int i = 0; i < 4; ++i)
    kit::label(info, "Figure" + std::to_string(i), {-270.0f + 180.0f * i, 30}, {175, 36}, figures[i], 21);

  Object& lock = kit::element(info, "Lock", {0, -55}, {700, 80});
  kit::paint(lock, {0, 0, 0, 0});
  const int price = kPrices[vehicle - 1];
  kit::label(lock, "Price", {-150, 0}, {300, 60}, price == 0 ? "FREE" : std::to_string(price) + " COINS", 32)
      .get<eng::Text>()->color = kit::kGold;
  // The free bus still wears its lock on the very first visit (it is marked owned just after
  // the locks are drawn): its control takes it for nothing rather than selling it.
  kit::opButton(lock, "BuyButton", {150, 0}, {240, 70}, price == 0 ? "TAKE IT" : "BUY", kit::kAction, garageObject(b),
                "GarageManager", "BuyVehicle", vehicle);
  eng::Button& select = kit::opButton(info, "SelectButton", {0, -55}, {300, 76}, "SELECT", kit::kPlay,
                                      garageObject(b), "GarageManager", "SetVehiclePlayerPref");
  b.garage.VehiclePanels.push_back(&info);
  b.garage.VehicleLocks.push_back(&lock);
  b.garage.SelectVehicleButtons.push_back(&select.object());
  b.garage.selectionText.push_back(select.object().child("Label")->get<eng::Text>());
  b.garage.VehiclePrices.push_back(kPrices[vehicle - 1]);
  info.setActive(false);
}

}  // namespace

namespace {

std::vector<eng::VehicleSettings> buildGarageSet(const Build& b) {
  Object& set = Object::create("Garage");
  block(set, "Floor", eng::MeshShape::Box, {0, -0.25f, 6}, {60, 0.5f, 60}, {0.30f, 0.32f, 0.36f, 1});
  block(set, "BackWall", eng::MeshShape::Box, {0, 6, 22}, {60, 12, 0.5f}, {0.55f, 0.58f, 0.64f, 1});
  block(set, "LeftWall", eng::MeshShape::Box, {-18, 6, 6}, {0.5f, 12, 40}, {0.47f, 0.50f, 0.56f, 1});
  block(set, "RightWall", eng::MeshShape::Box, {18, 6, 6}, {0.5f, 12, 40}, {0.47f, 0.50f, 0.56f, 1});
  block(set, "Stand", eng::MeshShape::Cylinder, {0, 0.1f, 4}, {16, 0.2f, 16}, {0.85f, 0.62f, 0.12f, 1});
  for (int i = 0; i < 3; ++i)
    block(set, "Lamp" + std::to_string(i), eng::MeshShape::Box, {-10.0f + 10.0f * i, 11.5f, 8}, {4, 0.2f, 1},
          {1, 0.97f, 0.85f, 1});

  // The spinner turns about its own z axis, so the turntable lies on its back and the buses
  // stand on a frame turned upright again.
  Object& turntable = Object::create("Turntable", &set);
  turntable.setLocalPosition({0, 0.2f, 4});
  turntable.setLocalEuler({-90, 0, 0});
  turntable.add<rotate>().Speed = kTurnPerFrame;
  Object& vehicles = Object::create("Vehicles", &turntable);
  vehicles.setLocalEuler({90, 0, 0});

  levels::Showroom room = levels::buildShowroom(levels::assetPath("buses.json"), levels::prefabDir(), vehicles);
  for (const levels::Problem& p : room.problems) eng::Log::error(p.text());
  std::vector<eng::VehicleSettings> tunings;
  for (const levels::ShowroomBus& bus : room.buses) {
    b.garage.Vehicles.push_back(bus.model);
    tunings.push_back(bus.tuning);
  }
  b.menu.garage = &set;
  b.menu.vehicles = &vehicles;
  return tunings;
}

}  // namespace

void buildGarage(const Build& b) {
  const std::vector<eng::VehicleSettings> tunings = buildGarageSet(b);

  Object& panel = kit::stretched(b.canvas, "GaragePanel");
  // The bus panels first: the shown bus's buy or select button is the first the keys focus.
  for (size_t i = 0; i < tunings.size() && i < std::size(kPrices); ++i)
    buildBusPanel(b, panel, static_cast<int>(i) + 1, tunings[i]);
  // The top bar spans the screen's width; its title and controls keep to its left end.
  Object& top = kit::element(panel, "TopBar", {0, -45}, {0, kTopBarHeight});
  auto* bar = top.get<eng::RectTransform>();
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  kit::paint(top, kit::kOverlay);
  const eng::Vec2 barSize{kit::kScreenSize.x, kTopBarHeight};
  kit::pin(kit::label(top, "Title", {0, 0}, {500, 70}, "GARAGE", 48), {0, 0.5f}, barSize);  // clear of "+" when narrow
  eng::Button& back = kit::opButton(top, "BackButton", {-540, 0}, {170, 62}, "BACK", kit::kQuiet, menuObject(b),
                                    "MainManager", "BackFromGarage");
  kit::pin(back.object(), {0, 0.5f}, barSize);
  kit::cancelWith(panel, back);
  // The coins and "+" stay left of the title: the small banner's corner is the top right.
  eng::Text& coins = kit::coinBadge(top, "Coins", {-340, 0});
  kit::pin(*coins.object().parent(), {0, 0.5f}, barSize);
  b.menu.coinsText.push_back(&coins);
  kit::pin(kit::opButton(top, "GetCoins", {-180, 0}, {100, 56}, "+", kit::kPlay, menuObject(b), "MainManager",
                         "ShowStorePanel", true)
               .object(),
           {0, 0.5f}, barSize);
  for (const auto& [name, x, step] : {std::tuple{"Previous", -560.0f, -1}, std::tuple{"Next", 560.0f, 1}}) {
    eng::Button& browse = kit::opButton(panel, name, {x, 40}, {110, 150}, step < 0 ? "<" : ">", kit::kCalm,
                                        garageObject(b), "GarageManager", "ChangeVehicle", step);
    browse.object().child("Label")->get<eng::Text>()->setFontSize(64);
    kit::pin(browse.object(), {step < 0 ? 0.0f : 1.0f, 0.5f});
  }

  panel.setActive(false);
  b.menu.GaragePanel = &panel;
}

}  // namespace menuscene
