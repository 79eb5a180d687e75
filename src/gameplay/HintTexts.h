// The words of the on-screen hints, fitted to their moment: the race hint says where to go
// (the first stop at the start, the next one after a stop), and the first-play legend lists
// the desktop keys as they are bound now.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

// On the race hint's object: its text is chosen each time the hint is shown.
class RaceHintWording : public eng::Component {
 public:
  void shown() override;
  static void reflect(eng::TypeBuilder<RaceHintWording>& t);
};

// On the first-play legend's object.
class ControlsLegend : public eng::Component {
 public:
  void shown() override;
  static void reflect(eng::TypeBuilder<ControlsLegend>& t);
};
