// Switches crash reporting on when its object first runs, and keeps the scene and level a
// crash report names up to date.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class FireBaseCrashlytic : public eng::Component {
 public:
  void firstFrame() override;
  void frame() override;

  static void reflect(eng::TypeBuilder<FireBaseCrashlytic>& t);

 private:
  void noteWhereWeAre();
  std::string scene_;
  int level_ = -1;
};
