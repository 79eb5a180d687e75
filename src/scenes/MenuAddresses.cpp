/*
 * Fills four link fields of the menu it is given, two looked up by key in the shared settings and
 * two obtained from the services' functions.
 */
#include "scenes/MenuAddresses.h"

#include "platform/engine/Settings.h"
#include "services/ServiceSettings.h"

namespace menuscene {

void applyMenuAddresses(MainManager& menu) {
  const eng::Settings& settings = eng::Settings::shared();
  menu.gameStoreAddress = services::ownStorePage();
  menu.publisherAddress = settings.text("addresses.publisherStore");
  menu.privacyPolicyAddress = settings.text("addresses.privacyPolicy");
  menu.otherTitles = services::promotedTitles();
}

}  // namespace menuscene
