// A fresh engine with an empty in-memory store and a captured log, and a helper that puts a
// service behaviour on its own object and runs its first frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"

class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture() { eng::setPrefs(nullptr); }

  template <typename T>
  T& service(const std::string& name) {
    auto& s = eng::Object::create(name).add<T>();
    return s;
  }
  void frame() { engine.frame(1.0 / 60); }
  bool logged(const std::string& text) const { return log.sink->contains(text); }

  eng::Engine engine;
  eng::CaptureLog log;
};
