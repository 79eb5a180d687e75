// Opens another title's store page with a referrer naming this app, so installs that come from
// the cross-promotion can be attributed to it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class UTMCrossPromotionManager : public eng::Component {
 public:
  static inline eng::Ref<UTMCrossPromotionManager> instance;
  // The store's page of one app by package id, ending in "id=" (a setting).
  std::string appDetailsPage;

  // Package ids longer than this are refused: no store id comes near it.
  static constexpr size_t kMaxPackageIdBytes = 255;

  void created() override { instance = this; }

  void OpenLinkUTM(std::string URL);

  // The link for a package id: the details page, the id as a query value, the referrer.
  static std::string linkFor(const std::string& detailsPage, const std::string& packageId,
                             const std::string& ownPackageId);

  static void reflect(eng::TypeBuilder<UTMCrossPromotionManager>& t);
};
