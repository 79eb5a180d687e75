#include "scenes/MenuAddresses.h"

#include <string>

#include "platform/engine/Engine.h"

namespace menuscene {

namespace {
constexpr const char* kStorePage = "market://details?id=";
constexpr const char* kPublisherPage = "market://search?q=pub:Busline+Studio";
constexpr const char* kPrivacyPolicy = "https://busline.example/privacy";
constexpr const char* kOtherTitles[] = {"com.busline.taxirush", "com.busline.truckhill", "com.busline.trainyard",
                                        "com.busline.citycargo"};
}  // namespace

void applyMenuAddresses(MainManager& menu) {
  menu.gameStoreAddress = std::string(kStorePage) + eng::Engine::current().app.packageId;
  menu.publisherAddress = kPublisherPage;
  menu.privacyPolicyAddress = kPrivacyPolicy;
  menu.otherTitleAddresses.clear();
  for (const char* id : kOtherTitles) menu.otherTitleAddresses.push_back(std::string(kStorePage) + id);
}

}  // namespace menuscene
