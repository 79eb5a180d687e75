// The services' identifiers and addresses, read from the settings document.
#pragma once

#include <string>
#include <vector>

namespace services {

// A hashed device id (32 upper-case hexadecimal digits) the consent service treats as a test device.
std::string consentTestDeviceId();
// The store's page of one app by package id, ending in the query key and its equals sign.
std::string appDetailsPage();
// This game's own store page, which the rating prompt opens.
std::string ownStorePage();
// The package ids of the titles the menu's cross-promotion controls promote, in control order.
std::vector<std::string> promotedTitles();

}  // namespace services
