// A bare engine with the log captured, for the SDK tests: frames of 1/60 s real time.
#pragma once

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkServices.h"

struct SdkTestContext {
  eng::Engine engine;
  eng::CaptureLog log;

  void frames(int n) { engine.runFrames(n, 1.0 / 60); }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  sdk::SdkServices& sdks() { return sdk::services(); }
};
