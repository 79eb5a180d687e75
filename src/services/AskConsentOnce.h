// Starts the consent flow the first time its scene is entered in a run: on the menu, that is
// its first entry after the splash. Later entries ask nothing (the flow ends by itself).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class AskConsentOnce : public eng::Component {
 public:
  void firstFrame() override;

  // A new run (tests start several in one process).
  static void forgetThisRun() { askedThisRun_ = false; }

  static void reflect(eng::TypeBuilder<AskConsentOnce>& t);

 private:
  static inline bool askedThisRun_ = false;
};
