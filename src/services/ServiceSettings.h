// Identifiers and addresses of the services, in one place until they join the settings
// document: the consent test device, the store pages and the promoted titles.
#pragma once

#include <array>
#include <string>

namespace services {

struct ServiceSettings {
  // A hashed device id (32 upper-case hexadecimal digits) the consent service treats as a test device.
  std::string consentTestDeviceId = "3F9A1C7E5B2D48E6A0C4F1B7D9E3A5C2";
  // The store's page of one app by package id, ending in the query key and its equals sign.
  std::string appDetailsPage = "https://play.google.com/store/apps/details?id=";
  // The titles the menu's four cross-promotion controls promote.
  std::array<std::string, 4> promotedTitles = {"com.busline.citytaxi", "com.busline.cargotruck",
                                               "com.busline.schoolbus", "com.busline.coachtour"};
};

const ServiceSettings& serviceSettings();

// This game's own store page: the details page for the app's package identifier.
std::string ownStorePage();

}  // namespace services
