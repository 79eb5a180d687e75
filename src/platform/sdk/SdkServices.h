// The simulated SDKs of one engine, made on first use and kept for the engine's life (they
// outlive scene changes, as the real SDKs outlive the game's scenes). Their queue runs at
// the start of every frame.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/DirectNetwork.h"
#include "platform/sdk/MediationNetwork.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkAnswers.h"
#include "platform/sdk/SdkQueue.h"
#include "platform/sdk/SdkTrail.h"

namespace sdk {

class SdkServices : public eng::EngineSystem {
 public:
  SdkServices();
  void betweenFrames() override { queue.runWorkerArrivals(); }
  void beforeFrame() override;

  SdkAnswers answers;
  SdkQueue queue;
  AdScreen screen;
  SdkTrail trail;
  AdSimulation simulation{answers};
  MediationNetwork mediation{simulation, queue, screen, trail};
  DirectNetwork direct{simulation, queue, screen, trail};
  Analytics analytics;
  RemoteConfigService remoteConfig{queue, answers};
};

// The current engine's SDKs.
SdkServices& services();
inline MediationNetwork& mediation() { return services().mediation; }
inline DirectNetwork& direct() { return services().direct; }
inline Analytics& analytics() { return services().analytics; }
inline RemoteConfigService& remoteConfig() { return services().remoteConfig; }

}  // namespace sdk
