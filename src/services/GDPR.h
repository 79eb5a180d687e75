// The consent flow: refreshes the consent information, loads the consent form when one is
// available and shows it when consent is required. Whatever the outcome, the flow ends with
// the time scale back at 1, except a form dismissed without consent obtained.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/ConsentService.h"

class GDPR : public eng::Component {
 public:
  static inline eng::Ref<GDPR> instance;

  // The consent form last loaded (owned by the consent service; kept only to show it).
  eng::ConsentForm* _consentForm = nullptr;
  // The hashed id of the device the consent service treats as a test device (a setting).
  std::string testDeviceHashedId;

  void created() override { instance = this; }

  void CreateGdprMessage();

  // The request each refresh sends.
  eng::ConsentRequestParameters requestParameters() const;

  static void reflect(eng::TypeBuilder<GDPR>& t);

 private:
  void OnConsentInfoUpdated(const eng::ConsentResult& error);
  void LoadConsentForm();
  void OnLoadConsentForm(eng::ConsentForm* consentForm, const eng::ConsentResult& error);
  void OnShowForm(const eng::ConsentResult& error);
  void endFlow();
  void endFlowWithError(const eng::ConsentError& error);
};
