/*
 * Simulates a store's review flow with shared operation objects whose `done` flag tells when they
 * end. A request ends at once, with a ticket or an error. A launch must bring a ticket id already
 * given out, and once accepted it stays in openLaunch_ until close() runs, from the dialog's
 * callback, from answer(), or at once when an answer was scripted beforehand.
 */
#include "platform/sdk/ReviewService.h"

#include <utility>

#include "platform/sdk/ServiceDialog.h"

namespace eng {

namespace {
const ServiceDialogText kDialogText{
    "ReviewDialog", "Enjoying Busline?", "Rate it on the store: it helps other drivers find the game.",
    "Rate", "Rate it", "NotNow", "Not now",
};
}  // namespace

std::shared_ptr<ReviewOperation> ReviewClient::requestReviewFlow() { return service_.request(); }

std::shared_ptr<ReviewOperation> ReviewClient::launchReviewFlow(const ReviewTicket& ticket) {
  return service_.launch(ticket, storePage_);
}

ReviewService& ReviewService::get() { return Engine::current().ownedSystem<ReviewService>(); }

std::shared_ptr<ReviewClient> ReviewService::createClient(std::string storePage) {
  return std::make_shared<ReviewClient>(*this, std::move(storePage));
}

void ReviewService::setOutcome(Outcome o, ReviewErrorCode failCode) {
  outcome_ = o;
  failCode_ = failCode;
}

std::shared_ptr<ReviewOperation> ReviewService::request() {
  ++requests_;
  auto op = std::make_shared<ReviewOperation>();
  op->done = true;
  if (outcome_ == Outcome::Fail)
    op->error = failCode_;
  else
    op->ticket = ReviewTicket{++lastTicket_};
  return op;
}

std::shared_ptr<ReviewOperation> ReviewService::launch(const ReviewTicket& ticket, const std::string& storePage) {
  ++launches_;
  auto op = std::make_shared<ReviewOperation>();
  // A ticket the store never gave, or a second dialog over an open one, completes unshown.
  if (ticket.id <= 0 || ticket.id > lastTicket_ || dialogShowing() || outcome_ != Outcome::Show) {
    op->done = true;
    return op;
  }
  ++shown_;
  openLaunch_ = op;
  openStorePage_ = storePage;
  if (scripted_ != Answer::None) {
    // The exchange uses up the scripted answer, so it serves one launch and the next one opens a
    // dialog.
    close(std::exchange(scripted_, Answer::None), storePage);
    return op;
  }
  dialog_ = &ServiceDialog::open(kDialogText, [this, storePage](bool rate) {
    close(rate ? Answer::Rate : Answer::Later, storePage);
  });
  return op;
}

void ReviewService::answer(Answer a) {
  if (a != Answer::None && dialogShowing()) {
    // dismiss() drops the dialog's callback, so close() has to be called here or the launch would
    // never complete.
    dialog_->dismiss();
    close(a, openStorePage_);
    return;
  }
  // Kept for the next launch that would show; None withdraws an answer still waiting.
  scripted_ = a;
}

void ReviewService::close(Answer a, const std::string& storePage) {
  dialog_ = nullptr;
  if (a == Answer::Rate) Engine::current().app.openUrl(storePage);
  if (auto op = std::exchange(openLaunch_, nullptr)) op->done = true;
}

}  // namespace eng
