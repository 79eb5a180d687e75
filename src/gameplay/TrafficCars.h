// A traffic car: drives straight along its own forward axis every frame until the bus hits
// it, then stands for good.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class TrafficCars : public eng::Component {
 public:
  int movingSpeed = 0;  // units per second of game time

  void frame() override;
  void contactBegin(eng::Object& other) override;
  static void reflect(eng::TypeBuilder<TrafficCars>& t);

 private:
  bool stop = false;
};
