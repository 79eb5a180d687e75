// Everything that belongs to the buses rather than to a level: each bus's model, door, door
// leaf, exterior body and interior variants, the passenger templates, the cut-scene overlay and
// the passengers on board. It takes the driving controls away while passengers board and gives
// them back after the last one, and picks the interior that fits the screen width.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class BusStopManager : public eng::Component {
 public:
  static inline eng::Ref<BusStopManager> instance;
  static constexpr float kDoorOpenYaw = 109;
  static constexpr float kBoardingCameraOffset = 2;
  static constexpr double kHandOverSeconds = 2;

  std::vector<eng::Ref<eng::Object>> myBus;  // per vehicle: the body parked at stops
  eng::Ref<eng::Object> ControlsPanel;
  std::vector<eng::Ref<eng::Object>> door;          // per vehicle: where passengers walk to
  std::vector<eng::Ref<eng::Object>> animatedDoor;  // per vehicle: the door leaf
  eng::Ref<eng::Object> BlackCutScene;
  std::vector<eng::Ref<eng::Object>> characters;  // passenger templates
  std::vector<eng::Ref<eng::Object>> BusExteriors;
  std::vector<eng::Ref<eng::Object>> Interior24_29_23;
  std::vector<eng::Ref<eng::Object>> Interior12_25_19_800;
  std::vector<eng::Ref<eng::Object>> Interior21;
  std::vector<eng::Ref<eng::Object>> AllPersonsInBus;  // everyone who boarded, in order

  void created() override;
  void firstFrame() override;

  void RemoveControls();
  void GiveControls();
  void Exterior(bool booll);
  void InteriorWithResolution();

  static void reflect(eng::TypeBuilder<BusStopManager>& t);

 private:
  // The current bus's entry of a per-vehicle array (null, with an error line, when missing).
  eng::Object* busPart(const std::vector<eng::Ref<eng::Object>>& perBus, const char* field) const;
  void animateCameraOffset(float to);

  int currentbus = 1;
};
