/*
 * Sends the crash reporter the current scene and level and sets it up once its dependencies are
 * confirmed. The first frame reports both values before the asynchronous check starts; each later
 * frame compares them with the last ones sent and passes on only changes.
 */
#include "services/FireBaseCrashlytic.h"

#include "menu/MainManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/CrashReporter.h"

void FireBaseCrashlytic::firstFrame() {
  noteWhereWeAre();
  // The continuation runs on the SDK's worker thread: it touches only the reporter and the log.
  eng::CrashReporter::checkAndFixDependenciesAsync([](eng::CrashDependencyStatus status) {
    // A failed check is only logged: the reporter is not set up, while frame() goes on sending
    // scene and level.
    if (status != eng::CrashDependencyStatus::Available) {
      eng::Log::error(std::string("Could not resolve all crash reporting dependencies: ") +
                      eng::dependencyStatusName(status));
      return;
    }
    eng::CrashReporter& reporter = eng::CrashReporter::defaultInstance();
    reporter.log("Crash reporting initialised");
    reporter.setReportUncaughtExceptionsAsFatal(true);
  });
}

void FireBaseCrashlytic::frame() { noteWhereWeAre(); }

void FireBaseCrashlytic::noteWhereWeAre() {
  const std::string& scene = eng::Engine::current().scenes().currentName();
  if (scene != scene_) {
    scene_ = scene;
    eng::CrashReporter::setScene(scene);
  }
  // level_ starts at -1, so level index 0 still counts as a change on the first pass and is sent.
  if (MainManager::levelIndex != level_) {
    level_ = MainManager::levelIndex;
    eng::CrashReporter::setLevel(level_);
  }
}

ENG_REGISTER_TYPE(FireBaseCrashlytic);

void FireBaseCrashlytic::reflect(eng::TypeBuilder<FireBaseCrashlytic>&) {}
