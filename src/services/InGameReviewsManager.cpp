#include "services/InGameReviewsManager.h"

void InGameReviewsManager::firstFrame() { _reviewManager = eng::ReviewService::get().createClient(storePage); }

void InGameReviewsManager::ShowInAPPReview() { startRoutine(RequestInAppPurchase(), "RequestInAppPurchase"); }

eng::Routine InGameReviewsManager::RequestInAppPurchase() {
  // Before the first frame there is no client yet: nothing to ask.
  if (!_reviewManager) co_return;
  // The waits capture plain pointers: the operations stay owned by the locals, and a
  // temporary in a co_await expression never holds the last reference.
  const std::shared_ptr<eng::ReviewOperation> request = _reviewManager->requestReviewFlow();
  const eng::ReviewOperation* requesting = request.get();
  co_await eng::until([requesting] { return requesting->done; });
  if (request->error != eng::ReviewErrorCode::NoError || !request->ticket) co_return;  // silently
  _playReviewInfo = request->ticket;
  const std::shared_ptr<eng::ReviewOperation> launch = _reviewManager->launchReviewFlow(*_playReviewInfo);
  const eng::ReviewOperation* launching = launch.get();
  co_await eng::until([launching] { return launching->done; });
  _playReviewInfo.reset();
}

ENG_REGISTER_TYPE(InGameReviewsManager);

void InGameReviewsManager::reflect(eng::TypeBuilder<InGameReviewsManager>& t) {
  t.instance(&instance)
      .field("storePage", &InGameReviewsManager::storePage)
      .op("ShowInAPPReview", &InGameReviewsManager::ShowInAPPReview)
      .op("RequestInAppPurchase", &InGameReviewsManager::RequestInAppPurchase);
}
