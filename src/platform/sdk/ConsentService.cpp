/*
 * Simulates a consent flow in three steps: requestConsentInfoUpdate, loadConsentForm, then show on
 * the loaded form. The first two call back before they return; show calls back at once on an error
 * or a scripted answer, and otherwise when the dialog is answered. An empty result means success.
 * The player's answer lives in the preference store, and each successful refresh derives the
 * status from it.
 */
#include "platform/sdk/ConsentService.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/ServiceDialog.h"

namespace eng {

namespace {

bool isHashedDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

ConsentError serviceError(int code, const char* what) {
  return {code, std::string(what) + " (consent service error " + std::to_string(code) + ")"};
}

const ServiceDialogText kFormText{
    "ConsentForm",
    "Personalised ads",
    "Busline is free thanks to ads. May we and our ad partners use data from this device to show you ads that suit you?",
    "Accept",
    "Accept",
    "Decline",
    "Decline",
};

}  // namespace

void ConsentForm::show(std::function<void(ConsentResult)> dismissed) { service_.show(std::move(dismissed)); }

ConsentService& ConsentService::get() { return Engine::current().ownedSystem<ConsentService>(); }

const char* ConsentService::statusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::NotRequired: return "not-required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "unknown";
}

ConsentService::Answer ConsentService::storedAnswer() const {
  // These numbers must match the ones userAnswered writes. A missing key or any other number
  // counts as no answer.
  switch (prefs().getInt(kAnswerKey, 0)) {
    case 1: return Answer::Obtained;
    case 2: return Answer::Denied;
    default: return Answer::None;
  }
}

void ConsentService::requestConsentInfoUpdate(const ConsentRequestParameters& request,
                                              std::function<void(ConsentResult)> done) {
  lastRequest_ = request;
  // A malformed id is only logged; the request carries on.
  for (const auto& id : request.debugSettings.testDeviceHashedIds)
    if (!isHashedDeviceId(id))
      Log::error("Consent: the test-device id \"" + id + "\" is not 32 upper-case hexadecimal digits; it is ignored");
  // Every refresh, even a failing one, discards a loaded form, so loadConsentForm must be called
  // again before show.
  formLoaded_ = false;
  if (failure_ == Failure::Refresh) {
    // The status keeps its former value after a failed refresh, but no form is available until one
    // succeeds.
    refreshed_ = false;
    done(serviceError(1, "Consent information could not be refreshed"));
    return;
  }
  refreshed_ = true;
  // A stored answer outranks the region: consent once obtained stays obtained where none is
  // required.
  switch (storedAnswer()) {
    case Answer::Obtained: status_ = ConsentStatus::Obtained; break;
    case Answer::Denied: status_ = ConsentStatus::Required; break;  // declined: still not obtained
    case Answer::None:
      // Region::NoForm also ends up as Required, although isConsentFormAvailable then returns
      // false.
      status_ = region_ == Region::NotRequired ? ConsentStatus::NotRequired : ConsentStatus::Required;
      break;
  }
  done(std::nullopt);
}

bool ConsentService::isConsentFormAvailable() const {
  // A form once answered is not offered again.
  return refreshed_ && region_ != Region::NoForm && storedAnswer() != Answer::Denied;
}

void ConsentService::loadConsentForm(std::function<void(ConsentForm*, ConsentResult)> done) {
  // Availability is tested first, so error 4 hides a forced load failure. The form handed out on
  // success is a member of this service and is not the caller's to delete.
  if (!isConsentFormAvailable()) {
    done(nullptr, serviceError(4, "No consent form is available"));
    return;
  }
  if (failure_ == Failure::Load) {
    done(nullptr, serviceError(2, "The consent form could not be loaded"));
    return;
  }
  formLoaded_ = true;
  done(&form_, std::nullopt);
}

ConsentStatus ConsentService::consentStatus() const { return status_; }

void ConsentService::show(std::function<void(ConsentResult)> dismissed) {
  if (!formLoaded_) {
    dismissed(serviceError(5, "The consent form was not loaded"));
    return;
  }
  // A forced failure returns before formLoaded_ is cleared, so the same form can be shown again
  // later.
  if (failure_ == Failure::Show) {
    dismissed(serviceError(3, "The consent form could not be shown"));
    return;
  }
  // Showing a form clears formLoaded_, so this is reached only when another form was loaded while
  // the dialog was up.
  if (formShowing()) {
    dismissed(serviceError(6, "The consent form is already showing"));
    return;
  }
  formLoaded_ = false;  // a form shows once; the next flow loads another
  ++formsShown_;
  // Stored before either path below, because userAnswered takes the callback from here.
  dismissed_ = std::move(dismissed);
  if (scripted_ != Answer::None) {
    // The scripted answer is cleared before it is used, so it serves one form only.
    userAnswered(std::exchange(scripted_, Answer::None));
    return;
  }
  // A non-null dialog_ is what formShowing reports. The handler captures this service, which must
  // therefore outlive the dialog.
  dialog_ = &ServiceDialog::open(kFormText, [this](bool accepted) {
    userAnswered(accepted ? Answer::Obtained : Answer::Denied);
  });
}

void ConsentService::answer(Answer a) {
  // With a form up, the answer applies now; otherwise it waits for the next show. Passing None
  // withdraws a waiting answer.
  if (a != Answer::None && formShowing()) {
    dialog_->dismiss();
    userAnswered(a);
    return;
  }
  scripted_ = a;
}

void ConsentService::userAnswered(Answer a) {
  // Cleared first, so the form no longer counts as showing when the callback runs.
  dialog_ = nullptr;
  prefs().setInt(kAnswerKey, a == Answer::Obtained ? 1 : 2);
  // A refusal leaves the status as it was.
  if (a == Answer::Obtained) status_ = ConsentStatus::Obtained;
  // The member is emptied before the call, so a callback that shows another form can store its own
  // without losing it.
  if (auto dismissed = std::exchange(dismissed_, nullptr)) dismissed(std::nullopt);
}

bool ConsentService::formShowing() const { return static_cast<bool>(dialog_); }

void ConsentService::setRegion(Region r) {
  region_ = r;
  // Choosing a region also lifts a forced failure.
  failure_ = Failure::None;
}

void ConsentService::reset() {
  // Forgets the player's answer; the region and any forced failure stay, and a new refresh is
  // needed before a form is available.
  prefs().deleteKey(kAnswerKey);
  status_ = ConsentStatus::Unknown;
  refreshed_ = false;
}

void ConsentService::setInteractive(bool on) { region_ = on ? Region::Required : Region::NotRequired; }

}  // namespace eng
