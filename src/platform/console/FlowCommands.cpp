// Scenes and the passing of time: scene, expect-scene, frames, wait, fps, echo.
#include <cmath>

#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptNumbers.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"

namespace eng {

namespace {

// A script asking for more than this at once is far more likely a typo than a test.
constexpr int kMaxFramesAtOnce = 1'000'000;

void runCheckedFrames(ScriptContext& s, double frames) {
  if (frames > kMaxFramesAtOnce)
    s.error("at most " + std::to_string(kMaxFramesAtOnce) + " frames at a time (split the run into several lines)");
  s.runFrames(static_cast<int>(frames));
}

std::string describeScene(SceneManager& scenes) {
  return "scene " + std::to_string(scenes.currentIndex()) + " (" + scenes.currentName() + ")";
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("scene", "scene N | scene NAME", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    SceneManager& scenes = s.engine().scenes();
    const auto index = parseScriptInteger(s.arg(0));
    if (!(index ? scenes.load(*index) : scenes.load(s.arg(0)))) s.error("no scene '" + s.arg(0) + "' in the build");
    // Lines run between frames, so the load can take effect now; one frame then runs the
    // first-frame hooks, as a player would see the scene.
    scenes.applyPending();
    s.runFrames(1);
  });
  registerScriptCommand("expect-scene", "expect-scene N | expect-scene NAME", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    SceneManager& scenes = s.engine().scenes();
    const auto index = parseScriptInteger(s.arg(0));
    if (index ? scenes.currentIndex() != *index : scenes.currentName() != s.arg(0))
      s.fail("scene " + s.arg(0), describeScene(scenes));
  });
  registerScriptCommand("frames", "frames N", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    const int n = s.integer(0);
    if (n < 0) s.error("the frame count must be zero or more");
    runCheckedFrames(s, n);
  });
  registerScriptCommand("wait", "wait SECONDS", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    const double seconds = s.number(0);
    if (seconds < 0) s.error("the time to wait must be zero or more");
    // Whole frames covering the time; the small margin keeps 0.5 s at 60 fps at 30 frames.
    runCheckedFrames(s, std::ceil(seconds / s.session().frameLength() - 1e-6));
  });
  registerScriptCommand("fps", "fps N", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    const double fps = s.number(0);
    if (!(fps > 0 && fps <= 10000)) s.error("the frame rate must be above 0 and at most 10000");
    s.session().setFps(fps);
  });
  registerScriptCommand("echo", "echo \"TEXT\"", [](ScriptContext& s) {
    std::string text;
    for (size_t i = 0; i < s.argCount(); ++i) text += (i ? " " : "") + s.arg(i);
    s.print(text);
  });
  return true;
}();

}  // namespace

}  // namespace eng
