/*
 * Reads each value from the shared settings on every call and keeps no copy here.
 */
#include "services/ServiceSettings.h"

#include "platform/engine/Settings.h"

namespace services {

std::string consentTestDeviceId() { return eng::Settings::shared().text("consent.testDeviceHashedId"); }
std::string appDetailsPage() { return eng::Settings::shared().text("addresses.appDetails"); }
std::string ownStorePage() { return eng::Settings::shared().text("addresses.store"); }

std::vector<std::string> promotedTitles() {
  const eng::Settings& settings = eng::Settings::shared();
  std::vector<std::string> ids;
  // keys() gives names within the section, so the section is put in front again: key "a" is read
  // as "crossPromotion.a". The result follows the order of keys().
  for (const std::string& key : settings.keys("crossPromotion")) ids.push_back(settings.text("crossPromotion." + key));
  return ids;
}

}  // namespace services
