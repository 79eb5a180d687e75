// Placed on the modes panel: the timed mode opens once the first classic level is cleared
// ("UnlockedLevels" 2 or more); until then its button is greyed out under a lock icon (child 1).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Button.h"

class modeHandler : public eng::Component {
 public:
  eng::Ref<eng::Button> mode2;

  void shown() override;
  void check();

  static void reflect(eng::TypeBuilder<modeHandler>& t);
};
