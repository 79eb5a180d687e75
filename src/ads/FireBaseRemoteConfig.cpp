/*
 * Fetches the remote settings and copies them into the record's text fields. Creation publishes
 * the record and, with a network, starts a fetch; its completion runs FetchComplete, which on
 * success activates the fetched values, and the end of the activation runs apply, which fills the
 * fields. One table of keys and members drives the reading, the check for unknown keys and the
 * reflected fields, so a new setting goes both there and in the list of names in reflect. Until
 * apply has run, the fields keep their earlier text.
 */
#include "ads/FireBaseRemoteConfig.h"

#include <ctime>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"

// Reflected operations may hand back a task; scripts see no value.
template <>
struct eng::FieldCodec<sdk::SdkTask> {
  // to yields an empty Value whatever the state of the task, and from leaves the task untouched
  // and returns a message.
  static constexpr ValueType type = ValueType::None;
  static Value to(const sdk::SdkTask&) { return {}; }
  static std::string from(const Value&, sdk::SdkTask&) { return "a task cannot be set"; }
};

namespace {

// The twenty settings, in the order the apply step reads them.
using Field = std::string FireBaseRemoteConfig::*;
// Pairs a text with a string member of the record: in kReadOrder the text is the service's key, in
// kLogged it is the label printed before the value.
struct Setting {
  const char* key;
  Field field;
};
// A key missing here is not read by apply, is reported as unknown by it, and is skipped by reflect
// without a message.
constexpr Setting kReadOrder[] = {
    {"adDelay", &FireBaseRemoteConfig::adDelay},
    {"openAd", &FireBaseRemoteConfig::openAd},
    {"OnNextAd", &FireBaseRemoteConfig::OnNextAd},
    {"Rwd2xPanel", &FireBaseRemoteConfig::Rwd2xPanel},
    {"maxAdmobAd", &FireBaseRemoteConfig::maxAdmobAd},
    {"bannerAd", &FireBaseRemoteConfig::bannerAd},
    {"RectBanner", &FireBaseRemoteConfig::RectBanner},
    {"WinLose", &FireBaseRemoteConfig::WinLose},
    {"levelWiseAd", &FireBaseRemoteConfig::levelWiseAd},
    {"AppSwitch", &FireBaseRemoteConfig::AppSwitch},
    {"resetTimer", &FireBaseRemoteConfig::resetTimer},
    {"interNetwork", &FireBaseRemoteConfig::interNetwork},
    {"rewardNetwork", &FireBaseRemoteConfig::rewardNetwork},
    {"openAdNetwork", &FireBaseRemoteConfig::openAdNetwork},
    {"smllBnrNetwork", &FireBaseRemoteConfig::smllBnrNetwork},
    {"rectBnrNetwork", &FireBaseRemoteConfig::rectBnrNetwork},
    {"levelWiseOpenAd", &FireBaseRemoteConfig::levelWiseOpenAd},
    {"removead", &FireBaseRemoteConfig::removead},
    {"unlockall", &FireBaseRemoteConfig::unlockall},
    {"mainrestart", &FireBaseRemoteConfig::mainrestart},
};
// The values the apply step writes back to the log, in its order.
constexpr Setting kLogged[] = {
    {"adDelay: ", &FireBaseRemoteConfig::adDelay},       {"openAd: ", &FireBaseRemoteConfig::openAd},
    {"OnNextAd: ", &FireBaseRemoteConfig::OnNextAd},     {"Rwd2xPanel: ", &FireBaseRemoteConfig::Rwd2xPanel},
    {"maxAdmobAd: ", &FireBaseRemoteConfig::maxAdmobAd}, {"bannerAd: ", &FireBaseRemoteConfig::bannerAd},
    {"RectBanner: ", &FireBaseRemoteConfig::RectBanner}, {"WinLose: ", &FireBaseRemoteConfig::WinLose},
    {"levelWiseAd: ", &FireBaseRemoteConfig::levelWiseAd}, {"AppSwitch: ", &FireBaseRemoteConfig::AppSwitch},
    {"resetTimer: ", &FireBaseRemoteConfig::resetTimer}, {"mainrestart: ", &FireBaseRemoteConfig::mainrestart},
};

bool known(const std::string& key) {
  for (const Setting& s : kReadOrder)
    if (key == s.key) return true;
  return false;
}

// Formats in UTC, so the text does not depend on the device's time zone. With a four-digit year it
// has 23 characters, which fits the 64-byte buffer.
std::string timeText(std::chrono::system_clock::time_point t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

bool reachable() { return eng::Engine::current().device.reachability != eng::Reachability::NotReachable; }

}  // namespace

void FireBaseRemoteConfig::created() {
  instance = this;
  // Without a network nothing is fetched here, and the fields stay as they are until
  // CheckRemoteConfigValues is called, which is also reachable as a reflected operation.
  if (reachable()) CheckRemoteConfigValues();
}

sdk::SdkTask FireBaseRemoteConfig::CheckRemoteConfigValues() {
  eng::Log::print("Fetching data...");
  // The callback captures a Ref and tests it before use, because the fetch can finish after this
  // component has gone.
  eng::Ref<FireBaseRemoteConfig> self(this);
  return sdk::remoteConfig().fetch(0).continueOnMainThread([self](const sdk::SdkTask& fetchTask) {
    if (self) self->FetchComplete(fetchTask);
  });
}

void FireBaseRemoteConfig::FetchComplete(const sdk::SdkTask& fetchTask) {
  if (!fetchTask.isCompleted()) {
    eng::Log::error("Retrieval hasn't finished.");
    return;
  }
  sdk::RemoteConfigService& remote = sdk::remoteConfig();
  // A completed task may still have failed, so the outcome is taken from the service's last fetch
  // status and not from the task.
  const sdk::ConfigInfo info = remote.info();
  if (info.lastFetchStatus != sdk::FetchStatus::Success) {
    eng::Log::error(std::string("FetchComplete") + " was unsuccessful\n" + "LastFetchStatus" + ": " +
                    sdk::fetchStatusName(info.lastFetchStatus));
    return;
  }
  eng::Ref<FireBaseRemoteConfig> self(this);
  // Fetched values become readable only once they are activated, so apply waits for that task;
  // called directly, it could still read the earlier values.
  remote.activate().continueOnMainThread([self](const sdk::SdkTask&) {
    if (self) self->apply();
  });
}

void FireBaseRemoteConfig::apply() {
  const sdk::RemoteConfigService& remote = sdk::remoteConfig();
  eng::Log::print("Remote data loaded and ready for use. Last fetch time " + timeText(remote.info().lastFetchTime) + ".");
  for (const Setting& s : kReadOrder) this->*s.field = remote.valueAsText(s.key);
  // The ->* operator binds tighter than +, so the label is joined to the member's text.
  for (const Setting& s : kLogged) eng::Log::print(s.key + this->*s.field);
  for (const auto& [key, value] : remote.allValues()) eng::Log::print("Key :" + key + "Value: " + value);
  // Keys outside kReadOrder change no field; logging them makes a misspelt key in the service
  // visible.
  for (const auto& [key, value] : remote.allValues())
    if (!known(key)) eng::Log::print("Remote config: unknown setting \"" + key + "\" ignored");
}

ENG_REGISTER_TYPE(FireBaseRemoteConfig);

// The outer list fixes the order in which the fields are registered, and the inner scan finds the
// member for each name.
void FireBaseRemoteConfig::reflect(eng::TypeBuilder<FireBaseRemoteConfig>& t) {
  t.instance(&instance);
  // Declaration order.
  for (const char* name : {"adDelay", "openAd", "OnNextAd", "Rwd2xPanel", "maxAdmobAd", "bannerAd", "RectBanner", "WinLose",
                           "levelWiseAd", "levelWiseOpenAd", "AppSwitch", "resetTimer", "removead", "unlockall", "mainrestart",
                           "interNetwork", "rewardNetwork", "openAdNetwork", "smllBnrNetwork", "rectBnrNetwork"})
    for (const Setting& s : kReadOrder)
      if (std::string_view(name) == s.key) t.field(name, s.field);
  t.op("CheckRemoteConfigValues", &FireBaseRemoteConfig::CheckRemoteConfigValues);
}
