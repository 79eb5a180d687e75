// The simulated review service: tickets, launches, and what a launch with a bad ticket does.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/sdk/ReviewService.h"

namespace {

// Follows a review from request to answer. The outcome is set on the service before the client
// asks, a request that succeeds carries a ticket, and a launch has to present that ticket for the
// dialog to appear. The first case depends on its order, since the forged launch, the real one and
// the repeat are all judged by one dialog count.
TEST(ReviewService, ATicketComesFromARequestAndALaunchWithAnotherCompletesUnshown) {
  eng::Engine engine;
  auto& service = eng::ReviewService::get();
  service.setOutcome(eng::ReviewService::Outcome::Show);
  auto client = service.createClient("https://store.example/details?id=me");
  auto forged = client->launchReviewFlow(eng::ReviewTicket{42});
  EXPECT_TRUE(forged->done);
  EXPECT_EQ(service.dialogsShown(), 0);

  auto request = client->requestReviewFlow();
  ASSERT_TRUE(request->done);
  ASSERT_TRUE(request->ticket.has_value());
  auto launch = client->launchReviewFlow(*request->ticket);
  // A launch that shows the dialog stays pending until answer() below completes it, whereas the
  // forged one was done on return.
  EXPECT_FALSE(launch->done);
  EXPECT_TRUE(service.dialogShowing());
  // A second launch over the open dialog completes at once and shows nothing more.
  EXPECT_TRUE(client->launchReviewFlow(*request->ticket)->done);
  EXPECT_EQ(service.dialogsShown(), 1);
  service.answer(eng::ReviewService::Answer::Rate);
  EXPECT_TRUE(launch->done);
  ASSERT_EQ(engine.app.openedUrls.size(), 1u);
  EXPECT_EQ(engine.app.openedUrls[0], "https://store.example/details?id=me");
}

TEST(ReviewService, AFailingStoreGivesAnErrorAndNoTicket) {
  eng::Engine engine;
  auto& service = eng::ReviewService::get();
  service.setOutcome(eng::ReviewService::Outcome::Fail, eng::ReviewErrorCode::PlayStoreNotFound);
  auto request = service.createClient("x")->requestReviewFlow();
  EXPECT_TRUE(request->done);
  EXPECT_EQ(request->error, eng::ReviewErrorCode::PlayStoreNotFound);
  EXPECT_FALSE(request->ticket.has_value());
}

}  // namespace
