// Hides a panel a set number of seconds (game time) after this object is shown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {
class Object;
}

class DisableMe : public eng::Component {
 public:
  static inline eng::Ref<DisableMe> instance;

  eng::Ref<eng::Object> panel;
  float time = 0;  // seconds of game time

  void created() override;
  void shown() override;

  void killMe();

  static void reflect(eng::TypeBuilder<DisableMe>& t);
};
