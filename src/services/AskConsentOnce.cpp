/*
 * Marks the run as asked only once a GDPR instance is found, so an entry without one leaves the
 * next free to ask.
 */
#include "services/AskConsentOnce.h"

#include "services/GDPR.h"

void AskConsentOnce::firstFrame() {
  if (askedThisRun_) return;
  GDPR* consent = GDPR::instance.get();
  if (!consent) return;
  askedThisRun_ = true;
  consent->CreateGdprMessage();
}

ENG_REGISTER_TYPE(AskConsentOnce);

void AskConsentOnce::reflect(eng::TypeBuilder<AskConsentOnce>&) {}
