// The simulated phone services and the crash reporter: `consent`, `review`, `crash-reporter`,
// `crash`, and the names Consent.*, Review.*, CrashReporter.* that scripts read.
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/console/ScriptCommands.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/ReviewService.h"

namespace eng {

namespace {

// The check in crash(), its error message and the usage text share this constant, so they name the
// same environment variable.
constexpr const char* kCrashSwitch = "BUSLINE_CRASH_TESTS";

// The first word picks the branch, and each branch then narrows the argument count: `answer` needs
// exactly two, the other words exactly one. The wide check comes first so that arg(0) exists
// before it is read.
void consent(ScriptContext& s) {
  s.expectArgs(1, 2);
  ConsentService& service = ConsentService::get();
  const std::string& what = s.arg(0);
  if (what == "answer") {
    s.expectArgs(2, 2);
    const std::string& a = s.arg(1);
    if (a == "obtained") service.answer(ConsentService::Answer::Obtained);
    else if (a == "denied") service.answer(ConsentService::Answer::Denied);
    else s.error("expected obtained or denied, got '" + a + "'");
    return;
  }
  s.expectArgs(1, 1);
  // Three words choose a region and three choose the step that fails. A script line makes one call
  // to the service, so a region and a failure are given on separate lines.
  if (what == "required") service.setRegion(ConsentService::Region::Required);
  else if (what == "not-required") service.setRegion(ConsentService::Region::NotRequired);
  else if (what == "no-form") service.setRegion(ConsentService::Region::NoForm);
  else if (what == "error") service.setFailure(ConsentService::Failure::Refresh);
  else if (what == "load-error") service.setFailure(ConsentService::Failure::Load);
  else if (what == "show-error") service.setFailure(ConsentService::Failure::Show);
  else if (what == "reset") service.reset();
  else s.error("unknown consent answer '" + what + "'");
}

// Built like consent(): `answer` passes on the player's reply, while the single words choose what
// a review request leads to.
void review(ScriptContext& s) {
  s.expectArgs(1, 2);
  ReviewService& service = ReviewService::get();
  const std::string& what = s.arg(0);
  if (what == "answer") {
    s.expectArgs(2, 2);
    const std::string& a = s.arg(1);
    if (a == "rate") service.answer(ReviewService::Answer::Rate);
    else if (a == "later") service.answer(ReviewService::Answer::Later);
    else s.error("expected rate or later, got '" + a + "'");
    return;
  }
  s.expectArgs(1, 1);
  if (what == "show") service.setOutcome(ReviewService::Outcome::Show);
  else if (what == "skip") service.setOutcome(ReviewService::Outcome::Skip);
  else if (what == "error") service.setOutcome(ReviewService::Outcome::Fail);
  else s.error("unknown review outcome '" + what + "'");
}

// Compares the word with dependencyStatusName of each listed status, so scripts use the reporter's
// own spelling, case included. A status added to the enum must be added to this list too, or
// scripts cannot select it.
std::optional<CrashDependencyStatus> statusNamed(const std::string& name) {
  for (auto st : {CrashDependencyStatus::Available, CrashDependencyStatus::UnavailableDisabled,
                  CrashDependencyStatus::UnavailableInvalid, CrashDependencyStatus::UnavailableMissing,
                  CrashDependencyStatus::UnavailablePermission, CrashDependencyStatus::UnavailableOther})
    if (name == dependencyStatusName(st)) return st;
  return std::nullopt;
}

void crashReporter(ScriptContext& s) {
  s.expectArgs(1, 2);
  const std::string& what = s.arg(0);
  if (what == "wait") {
    s.expectArgs(1, 1);
    CrashReporter::waitForDependencyCheck();
  } else if (what == "deps") {
    s.expectArgs(2, 2);
    // `real` is tested before the lookup because it is not one of the listed statuses; it passes
    // an empty optional instead of a forced status.
    if (s.arg(1) == "real") {
      CrashReporter::forceDependencyStatus(std::nullopt);
    } else if (auto st = statusNamed(s.arg(1))) {
      CrashReporter::forceDependencyStatus(st);
    } else {
      s.error("unknown dependency status '" + s.arg(1) + "' (Available, UnavailableMissing, ... or real)");
    }
  } else {
    s.error("unknown crash-reporter command '" + what + "'");
  }
}

void crash(ScriptContext& s) {
  s.expectArgs(1, 1);
  // Read at each call, not once at start-up. Unset, empty, "0" and "true" all refuse, since only
  // "1" matches; the null test has to come first because strcmp cannot take a null pointer.
  const char* on = std::getenv(kCrashSwitch);
  // This guard relies on error() not returning: nothing else stands between it and the crash
  // below.
  if (!on || std::strcmp(on, "1") != 0)
    s.error(std::string("crash is for the crash tests: set ") + kCrashSwitch + "=1 to crash on purpose");
  // A false result is taken to mean an unknown kind, and the message lists the accepted ones.
  if (!CrashReporter::crashOnPurpose(s.arg(0)))
    s.error("unknown crash '" + s.arg(0) + "' (" + CrashReporter::crashKinds() + ")");
}

// Fills in the type and the getter and leaves the last member null, so the names registered below
// carry nothing that could write to a service.
ScriptName readOnly(ValueType type, std::function<Value()> get) { return {type, std::move(get), nullptr}; }

// The lambda runs when this constant is initialised, so no other code has to call it.
// Initialisation order between source files is not fixed, so the register functions and
// crashKinds() must work without relying on other files' globals being ready.
[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("consent",
                        "consent required|not-required|no-form|error|load-error|show-error|reset · "
                        "consent answer obtained|denied",
                        consent);
  registerScriptCommand("review", "review show|skip|error · review answer rate|later", review);
  registerScriptCommand("crash-reporter", "crash-reporter wait · crash-reporter deps STATUS|real", crashReporter);
  registerScriptCommand("crash", std::string("crash ") + CrashReporter::crashKinds() + " (with " + kCrashSwitch + "=1)",
                        crash);

  // The service is looked up inside the lambda each time the getter runs, so a script reads the
  // state at that moment. The status name becomes a std::string to match the declared String type.
  registerScriptName("Consent.status", readOnly(ValueType::String, [] {
                       return Value(std::string(ConsentService::statusName(ConsentService::get().consentStatus())));
                     }));
  registerScriptName("Consent.formsShown", readOnly(ValueType::Int, [] { return Value(ConsentService::get().formsShown()); }));
  registerScriptName("Consent.showing", readOnly(ValueType::Bool, [] { return Value(ConsentService::get().formShowing()); }));
  registerScriptName("Review.requests", readOnly(ValueType::Int, [] { return Value(ReviewService::get().requests()); }));
  registerScriptName("Review.launches", readOnly(ValueType::Int, [] { return Value(ReviewService::get().launches()); }));
  registerScriptName("Review.shown", readOnly(ValueType::Int, [] { return Value(ReviewService::get().dialogsShown()); }));
  registerScriptName("Review.showing", readOnly(ValueType::Bool, [] { return Value(ReviewService::get().dialogShowing()); }));
  registerScriptName("CrashReporter.enabled", readOnly(ValueType::Bool, [] { return Value(CrashReporter::enabled()); }));
  registerScriptName("CrashReporter.fatalExceptions",
                     readOnly(ValueType::Bool, [] { return Value(CrashReporter::reportsUncaughtExceptions()); }));
  return true;
}();

}  // namespace

}  // namespace eng
