#include "scenes/MenuAddresses.h"

#include "platform/engine/Settings.h"
#include "services/ServiceSettings.h"

namespace menuscene {

void applyMenuAddresses(MainManager& menu) {
  const eng::Settings& settings = eng::Settings::shared();
  menu.gameStoreAddress = settings.text("addresses.store");
  menu.publisherAddress = settings.text("addresses.publisherStore");
  menu.privacyPolicyAddress = settings.text("addresses.privacyPolicy");
  const auto& titles = services::serviceSettings().promotedTitles;
  menu.otherTitles.assign(titles.begin(), titles.end());
}

}  // namespace menuscene
