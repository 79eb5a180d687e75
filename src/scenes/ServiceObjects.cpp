/*
 * Creates one root object per service, fills in the identifiers that three of them take from the
 * settings, and hands back the consent component.
 */
#include "scenes/ServiceObjects.h"

#include "platform/engine/Object.h"
#include "services/FireBaseCrashlytic.h"
#include "services/GDPR.h"
#include "services/InGameReviewsManager.h"
#include "services/ServiceSettings.h"
#include "services/UTMCrossPromotionManager.h"

namespace scenes {

GDPR& buildServiceObjects() {
  eng::Object::create("FireBaseCrashlytic").add<FireBaseCrashlytic>();
  eng::Object::create("InGameReviewsManager").add<InGameReviewsManager>().storePage = services::ownStorePage();
  eng::Object::create("UTMCrossPromotionManager").add<UTMCrossPromotionManager>().appDetailsPage =
      services::appDetailsPage();
  auto& consent = eng::Object::create("GDPR").add<GDPR>();
  // Set before the return, so a caller that starts the consent flow finds the id in place.
  consent.testDeviceHashedId = services::consentTestDeviceId();
  return consent;
}

}  // namespace scenes
