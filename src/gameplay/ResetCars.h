// Stuck watchdog: after five seconds of touching scenery ("Env") without any contact ending,
// it resets the driven bus (the active car controller), wherever the watchdog itself sits.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class ResetCars : public eng::Component {
 public:
  static constexpr float kStuckSeconds = 5;

  void contactBegin(eng::Object& other) override;
  void contactEnd(eng::Object& other) override;
  void physicsStep() override;
  static void reflect(eng::TypeBuilder<ResetCars>& t);

 private:
  float time = 0;
  bool collid = false;
};
