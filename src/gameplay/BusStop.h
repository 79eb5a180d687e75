// One stop of a route. At a pick stop the waiting passengers stand on its spots and, when the
// bus drives in, walk to the bus door and board one after another; at a drop stop everyone on
// board walks out to its spots. Meanwhile the bus is parked on the stop and frozen.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class BusStop : public eng::Component {
 public:
  enum class BusStopType { Pick = 0, Drop = 1 };
  static constexpr double kSceneStartSeconds = 2;  // real time from entry to the first walk
  static constexpr double kDropSceneSeconds = 6;   // real time from entry to the next stop

  static inline eng::Ref<BusStop> instance;
  std::vector<eng::Ref<eng::Object>> PersonsPosition;  // passenger spots
  BusStopType busStopTypes = BusStopType::Pick;
  int PersonMovementSpeed = 5;  // seconds of walking, raised before every walk
  eng::Ref<eng::Object> BusPositionAtPickup;
  eng::Ref<eng::Object> BusPositionAtDrop;
  eng::Ref<eng::Object> arrow;
  eng::Ref<eng::Object> Rectengles;
  std::vector<eng::Ref<eng::Object>> BusStopPassengers;
  int currentCar = 1;

  void created() override;
  void firstFrame() override;
  void triggerEnter(eng::Object& other) override;

  void MovePersonsToBus();
  void MovePersonsFromBus();
  eng::Routine MovePersonToBusWait();
  eng::Routine MovepersonFromBusWait();
  eng::Routine ActivateNextWait();
  void SetBusPositionATpick();
  void SetBusPositionAtDrop();
  void PersonSitted();

  static void reflect(eng::TypeBuilder<BusStop>& t);

 private:
  void parkAt(const eng::Ref<eng::Object>& spot, const char* field);
  void freezeBus(bool frozen);
  std::string typeName() const;
  std::string trySetTypeName(std::string name);

  int PersionSitted = 0;
  bool entered = false;  // a stop plays its scene once, however many colliders of the bus enter
};
