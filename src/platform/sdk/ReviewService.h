// Simulated in-app review service of a phone store: a client requests a review flow (a ticket,
// or an error code) and launches it with the ticket; the launch completes when the rating
// dialog is closed, or at once when the store decides not to show it. Both are asynchronous
// operations a timed sequence waits on.
//
// What the store does is data: scripts choose it (`review ...` in the console); in the window
// the player answers the dialog, whose "Rate it" opens this game's store page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace eng {

class ServiceDialog;

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, ApiNotAvailable = 2, NetworkError = 3 };

struct ReviewTicket {
  int id = 0;
};

// One asynchronous operation of the client.
struct ReviewOperation {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<ReviewTicket> ticket;  // a request's result
};

class ReviewService;

class ReviewClient {
 public:
  ReviewClient(ReviewService& service, std::string storePage) : service_(service), storePage_(std::move(storePage)) {}
  std::shared_ptr<ReviewOperation> requestReviewFlow();
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket& ticket);

 private:
  ReviewService& service_;
  std::string storePage_;
};

class ReviewService : public EngineSystem {
 public:
  // What the store does with the next requests: show the dialog, decide not to show it, or
  // fail the request with `failCode`.
  enum class Outcome { Show, Skip, Fail };
  enum class Answer { None, Rate, Later };

  static ReviewService& get();

  // `storePage` is the address "Rate it" opens.
  std::shared_ptr<ReviewClient> createClient(std::string storePage);

  void setOutcome(Outcome o, ReviewErrorCode failCode = ReviewErrorCode::NetworkError);
  // The player's answer to the open dialog now, else to the next one shown.
  void answer(Answer a);
  // The window shows the dialog and waits for the player; headless runs start with a store that
  // decides not to show it, so scripts ask for the dialog when they want it.
  void setInteractive(bool on) { outcome_ = on ? Outcome::Show : Outcome::Skip; }

  int requests() const { return requests_; }
  int launches() const { return launches_; }
  int dialogsShown() const { return shown_; }
  bool dialogShowing() const { return static_cast<bool>(dialog_); }

 private:
  friend class ReviewClient;
  std::shared_ptr<ReviewOperation> request();
  std::shared_ptr<ReviewOperation> launch(const ReviewTicket& ticket, const std::string& storePage);
  void close(Answer a, const std::string& storePage);

  Outcome outcome_ = Outcome::Skip;
  ReviewErrorCode failCode_ = ReviewErrorCode::NetworkError;
  Answer scripted_ = Answer::None;
  int requests_ = 0, launches_ = 0, shown_ = 0, lastTicket_ = 0;
  std::shared_ptr<ReviewOperation> openLaunch_;
  std::string openStorePage_;
  Ref<ServiceDialog> dialog_;
};

}  // namespace eng
