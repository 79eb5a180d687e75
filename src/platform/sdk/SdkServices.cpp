#include "platform/sdk/SdkServices.h"

#include "platform/engine/DataDirectory.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/Settings.h"

namespace sdk {

namespace {

// "file:NAME" without a leading slash names a document in the assets folder.
std::string resolveAddress(const std::string& address) {
  const std::string scheme = "file:";
  if (address.rfind(scheme, 0) != 0 || address.rfind("file:/", 0) == 0) return address;
  return "file://" + eng::assetsDirectory() + "/" + address.substr(scheme.size());
}

}  // namespace

SdkServices::SdkServices() {
  if (!eng::activeDataDirectory().empty()) analytics.setFile(eng::activeDataDirectory() + "/analytics.jsonl");
  const eng::Settings& settings = eng::Settings::shared();
  remoteConfig.setAddress(resolveAddress(settings.text("remoteConfig.address")));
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
