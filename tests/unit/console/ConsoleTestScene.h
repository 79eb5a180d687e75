// A scene and behaviours for exercising the automation language, and a fixture that runs
// script text against a fresh engine and an in-memory store.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/console/ScriptRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

// One of every kind of field and operation, with a registered instance.
class Gadget : public eng::Component {
 public:
  static inline eng::Ref<Gadget> instance;
  static inline int made = 0;  // a static field

  int count = 3;
  float speed = 1.5f;
  bool on = false;
  std::string label = "hi";
  eng::Vec3 offset{1, 2, 3};
  eng::Color tint{1, 0, 0, 1};
  eng::Ref<eng::Object> target;
  eng::Ref<Gadget> partner;
  std::vector<int> levels{10, 20, 30};
  bool started = false;
  int focusLost = 0;

  void created() override;
  void firstFrame() override { started = true; }
  void appFocus(bool focused) override { focusLost += focused ? 0 : 1; }

  int add(int a, int b) { return a + b; }
  void rename(std::string s) { label = std::move(s); }
  void aim(eng::Ref<eng::Object> o) { target = o; }
  void pair(eng::Ref<Gadget> g) { partner = g; }
  eng::Routine blink();
  static int twice(int x) { return 2 * x; }
  void explode();  // a fault in game code

  static void reflect(eng::TypeBuilder<Gadget>& t);
};

// A second behaviour, without a registered instance, sharing a field name with Gadget.
class Tag : public eng::Component {
 public:
  int count = 7;
  std::string text = "tag";
  static void reflect(eng::TypeBuilder<Tag>& t);
};

// Scene "console-test" (also build index 90):
//   /Rig (Gadget: target = /Rig/Arm)
//   /Rig/Arm (Tag) at local (0, 1, 0), /Rig/Arm/Hand at local (0, 0, 2)
//   /Hidden, inactive;  /Dotted.Name (Tag)
// Scene "console-other": /Other only.
inline constexpr int kConsoleTestIndex = 90;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the lines as the file "test.scn".
  eng::ScriptResult run(const std::string& script) { return eng::runScriptText(script, "test.scn", out); }

  eng::Engine engine;
  std::ostringstream out;
};
