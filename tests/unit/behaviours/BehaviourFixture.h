// A fresh engine with a 1280 x 720 screen, an empty in-memory preference store, full master
// volume and a captured log, plus helpers to build small interface trees.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

class BehaviourFixture : public ::testing::Test {
 protected:
  BehaviourFixture() {
    eng::setPrefs(nullptr);
    eng::Audio::setMasterVolume(1);
    engine.device.screenWidth = 1280;
    engine.device.screenHeight = 720;
  }

  static constexpr double kFrame = 1.0 / 60;
  void frames(int n, double seconds = kFrame) { engine.runFrames(n, seconds); }

  eng::Object& canvas() {
    eng::Object& o = eng::Object::create("Canvas");
    o.add<eng::Canvas>();
    return o;
  }

  // A point-anchored element, its centre at `centre` from the parent's centre.
  eng::Object& element(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size = {100, 100}) {
    eng::Object& o = eng::Object::create(name, &parent);
    auto& rt = o.add<eng::RectTransform>();
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
  }

  bool logged(const std::string& text) const { return log.sink->contains(text); }
  int loggedCount(const std::string& text) const { return log.sink->count(text); }

  eng::Engine engine;
  eng::CaptureLog log;
};
