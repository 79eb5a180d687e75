// A fresh engine with a 1280 x 720 screen, a captured log and helpers to build interface trees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine.device.screenWidth = 1280;
    engine.device.screenHeight = 720;
    eng::Log::addSink(log);
  }
  ~UiFixture() override { eng::Log::removeSink(log); }

  eng::Object& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    eng::Object& o = eng::Object::create(name);
    o.add<eng::Canvas>().sortingOrder = sortingOrder;
    return o;
  }

  // A point-anchored element: centre at `centre` from the parent's centre, `size` wide and high.
  eng::Object& element(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size) {
    eng::Object& o = eng::Object::create(name, &parent);
    auto& rt = o.add<eng::RectTransform>();
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
  }

  eng::Object& image(eng::Object& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size) {
    eng::Object& o = element(parent, name, centre, size);
    o.add<eng::Image>();
    return o;
  }

  // Screen point of a position relative to the screen's centre.
  static eng::Vec2 fromCentre(eng::Vec2 p) { return {640 + p.x, 360 + p.y}; }

  void tapAt(eng::Vec2 p, int id = 3) {
    engine.input.sendTouchBegin(id, p);
    engine.frame(1.0 / 60);
    engine.input.sendTouchEnd(id, p);
    engine.frame(1.0 / 60);
  }

  eng::Engine engine;
  std::shared_ptr<eng::CaptureSink> log = std::make_shared<eng::CaptureSink>();
};
