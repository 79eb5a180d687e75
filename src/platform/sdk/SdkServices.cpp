#include "platform/sdk/SdkServices.h"

#include "platform/engine/DataDirectory.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/Settings.h"

namespace sdk {

SdkServices::SdkServices() {
  if (!eng::activeDataDirectory().empty()) analytics.setFile(eng::activeDataDirectory() + "/analytics.jsonl");
  const eng::Settings& settings = eng::Settings::shared();
  remoteConfig.setAddress(settings.text("remoteConfig.address"));
}

// Full-screen ads whose time is up close first, so their events go out with the rest.
void SdkServices::beforeFrame() {
  const double now = eng::gameTime().real;
  screen.tick(now);
  queue.runDue(now);
}

[[maybe_unused]] const bool kFetchReplay = [] {
  eng::registerReplayChannel(RemoteConfigService::kReplayChannel, [](const std::string& payload) { remoteConfig().replayArrival(payload); });
  return true;
}();

SdkServices& services() { return eng::Engine::current().ownedSystem<SdkServices>(); }

}  // namespace sdk
