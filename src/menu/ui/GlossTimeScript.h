// The clock of a gloss sweep: glossTime runs at 0.02 per second of real time from where it
// is, and wraps back to 0.95 once past 2.5, so the shine crosses again and again.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class GlossTimeScript : public eng::Component {
 public:
  float glossTime = 0;

  void frame() override;

  static constexpr float kRate = 0.02f;
  static constexpr float kWrapAbove = 2.5f;
  static constexpr float kWrapTo = 0.95f;

  static void reflect(eng::TypeBuilder<GlossTimeScript>& t);
};
