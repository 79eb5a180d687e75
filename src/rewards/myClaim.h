// Wires the daily screen's two buttons on its first frame: the claim button claims today's
// prize, the advance-day button asks for the video that moves a day forward. Both reach the
// screen through its registered instance at the time of the click.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Button.h"

class myClaim : public eng::Component {
 public:
  eng::Ref<eng::Button> claimbtn;
  eng::Ref<eng::Button> AdvanceDay;

  void firstFrame() override;

  static void reflect(eng::TypeBuilder<myClaim>& t);
};
