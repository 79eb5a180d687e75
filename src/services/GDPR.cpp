/*
 * Runs the consent flow as a chain of callbacks from the consent service: refresh, load, show,
 * dismiss. A step starts the next one only from its own callback, and an error at any of them ends
 * the flow at once.
 */
#include "services/GDPR.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void GDPR::CreateGdprMessage() {
  // The answer may come later, so the callback captures a Ref and tests it before use; if it is
  // empty, the answer is dropped and the chain stops there.
  eng::Ref<GDPR> self(this);
  eng::ConsentService::get().requestConsentInfoUpdate(requestParameters(), [self](const eng::ConsentResult& error) {
    if (self) self->OnConsentInfoUpdated(error);
  });
}

eng::ConsentRequestParameters GDPR::requestParameters() const {
  eng::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  // Applied in every build: it only changes anything on the listed test device.
  request.debugSettings.geography = eng::DebugGeography::EEA;
  request.debugSettings.testDeviceHashedIds = {testDeviceHashedId};
  return request;
}

void GDPR::OnConsentInfoUpdated(const eng::ConsentResult& error) {
  if (error) return endFlowWithError(*error);
  // With no form to load there is nothing to show, so the flow ends here and the time scale goes
  // back to 1.
  if (eng::ConsentService::get().isConsentFormAvailable())
    LoadConsentForm();
  else
    endFlow();
}

void GDPR::LoadConsentForm() {
  eng::Ref<GDPR> self(this);
  eng::ConsentService::get().loadConsentForm([self](eng::ConsentForm* form, const eng::ConsentResult& error) {
    if (self) self->OnLoadConsentForm(form, error);
  });
}

void GDPR::OnLoadConsentForm(eng::ConsentForm* consentForm, const eng::ConsentResult& error) {
  if (error) return endFlowWithError(*error);
  _consentForm = consentForm;
  // The form is loaded and kept before the status is looked at; any status other than Required
  // ends the flow without showing it.
  if (eng::ConsentService::get().consentStatus() != eng::ConsentStatus::Required) return endFlow();
  eng::Ref<GDPR> self(this);
  _consentForm->show([self](const eng::ConsentResult& dismissError) {
    if (self) self->OnShowForm(dismissError);
  });
}

void GDPR::OnShowForm(const eng::ConsentResult& error) {
  if (error) return endFlowWithError(*error);
  // Dismissed without consent: the time scale stays as the caller left it.
  if (eng::ConsentService::get().consentStatus() == eng::ConsentStatus::Obtained) endFlow();
}

void GDPR::endFlow() { eng::Engine::current().setTimeScale(1); }

void GDPR::endFlowWithError(const eng::ConsentError& error) {
  // The time scale is restored first, so a failed step resumes the game just as a completed one
  // does.
  endFlow();
  eng::Log::error(error.message);
}

ENG_REGISTER_TYPE(GDPR);

void GDPR::reflect(eng::TypeBuilder<GDPR>& t) {
  t.instance(&instance)
      .field("testDeviceHashedId", &GDPR::testDeviceHashedId)
      .op("CreateGdprMessage", &GDPR::CreateGdprMessage);
}
