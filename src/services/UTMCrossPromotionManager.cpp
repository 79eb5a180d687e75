/*
 * Turns a package id into a store link and has the app open it; an id over the byte limit is
 * logged and refused before any link is built.
 */
#include "services/UTMCrossPromotionManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PercentEncoding.h"

// With a page ending in "id=", id "a&b" and own id "own.app", the link ends in
// "id=a%26b&referrer=utm_source%3Down.app". The %3D is an equals sign already encoded, which keeps
// utm_source and its value together inside referrer. The own id is added as it is.
std::string UTMCrossPromotionManager::linkFor(const std::string& detailsPage, const std::string& packageId,
                                              const std::string& ownPackageId) {
  // The id is a query value: encoded, so an "&", "#" or space in it cannot change the link.
  return detailsPage + eng::percentEncode(packageId) + "&referrer=utm_source%3D" + ownPackageId;
}

void UTMCrossPromotionManager::OpenLinkUTM(std::string URL) {
  // URL holds a package id, not an address. The limit counts its bytes before encoding: 255 pass,
  // 256 are refused.
  if (URL.size() > kMaxPackageIdBytes) {
    eng::Log::error("Cross-promotion link not opened: the package id is " + std::to_string(URL.size()) +
                    " bytes long, at most " + std::to_string(kMaxPackageIdBytes) + " are accepted");
    return;
  }
  eng::AppState& app = eng::Engine::current().app;
  app.openUrl(linkFor(appDetailsPage, URL, app.packageId));
}

ENG_REGISTER_TYPE(UTMCrossPromotionManager);

void UTMCrossPromotionManager::reflect(eng::TypeBuilder<UTMCrossPromotionManager>& t) {
  t.instance(&instance)
      .field("appDetailsPage", &UTMCrossPromotionManager::appDetailsPage)
      .op("OpenLinkUTM", &UTMCrossPromotionManager::OpenLinkUTM);
}
