// Asks the store's in-app review service for its rating dialog (the level clear asks after
// levels 1 and 10). Whether the dialog shows is the service's decision; nothing is recorded.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/ReviewService.h"

class InGameReviewsManager : public eng::Component {
 public:
  static inline eng::Ref<InGameReviewsManager> instance;

  std::shared_ptr<eng::ReviewClient> _reviewManager;  // created on the first frame
  std::optional<eng::ReviewTicket> _playReviewInfo;   // held only between request and launch
  std::string storePage;                              // this game's store page (a setting)

  void created() override { instance = this; }
  void firstFrame() override;

  void ShowInAPPReview();
  eng::Routine RequestInAppPurchase();

  static void reflect(eng::TypeBuilder<InGameReviewsManager>& t);
};
