// A fresh engine with an empty in-memory preference store, a captured log and level 1 handed
// over by the menu.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menu/MainManager.h"
#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"

class GameplayFixture : public ::testing::Test {
 protected:
  GameplayFixture() {
    eng::setPrefs(nullptr);
    MainManager::levelIndex = 1;
  }

  void frames(int n) { engine.runFrames(n, 1.0 / 60); }
  bool logged(const std::string& text) const { return log.sink->contains(text); }

  eng::Engine engine;
  eng::CaptureLog log;
};
