// The remote settings record: twenty text values that tune advertising, fetched from the
// remote-configuration service when the record is created (if the network is reachable) and
// read by the ads manager through `instance` at the moment of each decision. The empty text
// means unset; the rules that read a value give its fallback.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/SdkTask.h"

class FireBaseRemoteConfig : public eng::Component {
 public:
  static inline eng::Ref<FireBaseRemoteConfig> instance;

  std::string adDelay;
  std::string openAd;
  std::string OnNextAd;
  std::string Rwd2xPanel;
  std::string maxAdmobAd;
  std::string bannerAd;
  std::string RectBanner;
  std::string WinLose;
  std::string levelWiseAd;
  std::string levelWiseOpenAd;
  std::string AppSwitch;
  std::string resetTimer;
  std::string removead;
  std::string unlockall;
  std::string mainrestart;
  std::string interNetwork;
  std::string rewardNetwork;
  std::string openAdNetwork;
  std::string smllBnrNetwork;
  std::string rectBnrNetwork;

  void created() override;

  // Starts a fetch; the task completes after FetchComplete has run.
  sdk::SdkTask CheckRemoteConfigValues();

  static void reflect(eng::TypeBuilder<FireBaseRemoteConfig>& t);

 private:
  void FetchComplete(const sdk::SdkTask& fetchTask);
  void apply();
};
