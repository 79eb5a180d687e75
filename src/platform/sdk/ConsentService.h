// Simulated user-consent service of a phone platform: it refreshes the consent information for
// a request, says whether a consent form is available, loads the form, reports the consent
// status and shows the form until the user dismisses it. Callbacks come on the main thread.
//
// What the service answers is data: scripts set it (`consent ...` in the console), and in the
// window the player answers the form's dialog. The player's answer is kept in the preference
// store under the service's own key, so a form once answered is not asked again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace eng {

class ServiceDialog;

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;  // 32 upper-case hexadecimal digits each
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct ConsentError {
  int code = 0;
  std::string message;
};
using ConsentResult = std::optional<ConsentError>;  // empty: no error

class ConsentService;

// The form the service loaded; owned by the service, kept by the caller only to show it.
class ConsentForm {
 public:
  explicit ConsentForm(ConsentService& service) : service_(service) {}
  // Shows the form; `dismissed` runs when the user closes it (or at once with an error).
  void show(std::function<void(ConsentResult)> dismissed);

 private:
  ConsentService& service_;
};

class ConsentService : public EngineSystem {
 public:
  // What the next refreshes report about this user.
  enum class Region { Required, NotRequired, NoForm };
  // Where the next flows fail with a service error.
  enum class Failure { None, Refresh, Load, Show };
  enum class Answer { None, Obtained, Denied };

  static constexpr const char* kAnswerKey = "sdk.consent.answer";  // 1 obtained, 2 denied

  // The service of the current engine.
  static ConsentService& get();

  // --- the game's calls, in the order a flow makes them --------------------------------------
  void requestConsentInfoUpdate(const ConsentRequestParameters& request, std::function<void(ConsentResult)> done);
  bool isConsentFormAvailable() const;
  void loadConsentForm(std::function<void(ConsentForm*, ConsentResult)> done);
  ConsentStatus consentStatus() const;

  // --- the simulated answers -------------------------------------------------------------------
  void setRegion(Region r);       // also clears the failures
  void setFailure(Failure f) { failure_ = f; }
  // The user's answer to the form on show: answers the open form now, else the next one shown.
  void answer(Answer a);
  // Forgets the stored answer, as the SDK's reset does.
  void reset();
  // The window waits for the player's answer; headless runs start with a user to whom consent
  // does not apply, so a script asks for the form only when it wants it.
  void setInteractive(bool on);

  // --- what happened ---------------------------------------------------------------------------
  const std::optional<ConsentRequestParameters>& lastRequest() const { return lastRequest_; }
  int formsShown() const { return formsShown_; }
  bool formShowing() const;
  static const char* statusName(ConsentStatus s);

 private:
  friend class ConsentForm;
  void show(std::function<void(ConsentResult)> dismissed);
  void userAnswered(Answer a);
  Answer storedAnswer() const;

  Region region_ = Region::NotRequired;
  Failure failure_ = Failure::None;
  Answer scripted_ = Answer::None;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool refreshed_ = false;
  std::optional<ConsentRequestParameters> lastRequest_;
  ConsentForm form_{*this};
  bool formLoaded_ = false;
  std::function<void(ConsentResult)> dismissed_;
  Ref<ServiceDialog> dialog_;
  int formsShown_ = 0;
};

}  // namespace eng
