// How the simulated ad networks behave: data with realistic defaults, changed by scripts
// (`ads NETWORK FORMAT fill|nofill|error`, `ads NETWORK init ok|never`, ...). Every random
// choice comes from one seeded source, and every answer passes through SdkAnswers.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Random.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/SdkAnswers.h"

namespace sdk {

// Why a load did not fill.
enum class LoadFailure { None, NoFill, NetworkError, Timeout, Internal, NoConnection };
const char* loadFailureName(LoadFailure f);

struct FormatBehaviour {
  double fillRate = 1.0;                    // chance that a load fills
  LoadFailure failure = LoadFailure::None;  // when set, every load fails this way
  double loadSeconds = 0.5;                 // real time from the load call to its answer
  double showSeconds = 5.0;                 // real time a full-screen ad stays up
  double revenue = 0.002;                   // revenue of one impression, in USD
  bool paysReward = true;                   // a shown rewarded ad pays its reward
};

struct NetworkBehaviour {
  bool initCompletes = true;
  double initSeconds = 0.3;  // real time from initialise to its completion
  double bannerRetrySeconds = 30;  // a mediation view that failed to load tries again after this
  std::array<FormatBehaviour, kAdFormatCount> formats{};
};

class AdSimulation {
 public:
  NetworkBehaviour& network(AdNetwork n) { return networks_[index(n)]; }
  FormatBehaviour& format(AdNetwork n, AdFormat f) { return network(n).formats[index(f)]; }
  void reset();  // back to the defaults
  // Sets a fill rate (clearing a forced failure) and restarts the random source from the
  // engine-wide sequence.
  void setFillRate(AdNetwork n, AdFormat f, double rate);

  // The decisions, each passed through `answers`.
  SdkAnswer decideInit(AdNetwork n);
  SdkAnswer decideLoad(AdNetwork n, AdFormat f, const std::string& adUnitId);
  SdkAnswer decideShow(AdNetwork n, AdFormat f, const std::string& adUnitId);

  explicit AdSimulation(SdkAnswers& answers);

 private:
  std::array<NetworkBehaviour, kAdNetworkCount> networks_{};
  eng::Random random_;
  SdkAnswers& answers_;
};

}  // namespace sdk
