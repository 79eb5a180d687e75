// A fresh engine with a 1280 x 720 screen, an empty in-memory preference store, a captured
// log and the wall clock back at the real date (tests move it).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/WallClock.h"

class RewardsFixture : public ::testing::Test {
 protected:
  RewardsFixture() {
    eng::WallClock::reset();
    eng::setPrefs(nullptr);
    engine.device.screenWidth = 1280;
    engine.device.screenHeight = 720;
  }

  static constexpr double kFrame = 1.0 / 60;
  void frames(int n, double seconds = kFrame) { engine.runFrames(n, seconds); }

  ~RewardsFixture() override { eng::WallClock::reset(); }

  void advanceClock(double seconds) {
    eng::WallClock::advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds)));
  }

  bool logged(const std::string& text) const { return log.sink->contains(text); }
  int loggedCount(const std::string& text) const { return log.sink->count(text); }

  eng::Engine engine;
  eng::CaptureLog log;
};
