// `screenshot FILE` from a script: the window's frame when one is open, else drawn offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FrameAnalysis.h"
#include "TempDirs.h"
#include "TestDisplay.h"
#include "TestScene.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/frontend/Frontend.h"

using namespace eng;
using namespace test;

namespace {

// Runs one `screenshot` line through a script session and judges the exit code, the message or the
// PNG read back from disk. The windowed test keeps a Frontend open while the line runs; the others
// have none, so their frame is drawn offscreen. The two tests that change environment variables do
// so inside EXPECT_EXIT, in a child process, which leaves the display settings of the remaining
// tests alone.
std::string tempPng(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()) + ".png")).string();
}

// Each call gets its own session. What the session prints is dropped with the stream; callers see
// just the exit code and the message.
ScriptResult runLine(const std::string& line) {
  std::ostringstream out;
  ScriptSession session("test", out);
  return session.run(line);
}

// Many colours below the panel show that the 3D scene was drawn, and the panel's colour across the
// top shows the interface over it. Either one missing fails.
void expectSceneAndInterface(const PixelImage& img) {
  EXPECT_GT(distinctColours(img, belowTop(img, kPanelShare)), 100u);
  EXPECT_GT(share(img, topShare(img, kPanelShare), near(kPanel)), 0.4);
}

TEST(ScreenshotTest, WindowedScreenshotSavesTheCurrentFrame) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  Engine engine;
  buildTestScene();
  WindowOptions options;
  options.audio = false;
  std::string error;
  auto frontend = Frontend::open(engine, options, error);
  ASSERT_TRUE(frontend) << error;
  // Draws one frame, so the window has something to save. The frontend has to stay alive until the
  // line below has run.
  ASSERT_TRUE(frontend->step(1.0 / 60));

  const std::string path = tempPng("windowed");
  const ScriptResult r = runLine("screenshot \"" + path + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  const LoadedPng png = loadPng(path);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.image.width, 1280);
  EXPECT_EQ(png.image.height, 720);
  expectSceneAndInterface(png.image);
  if (!std::getenv("BUSLINE_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
}

TEST(ScreenshotTest, HeadlessScreenshotDrawsTheEngineScreenOffscreen) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  Engine engine;
  // Unlike the usual window size, so the 640 by 360 checked below must come from the engine's
  // device.
  engine.device.screenWidth = 640;
  engine.device.screenHeight = 360;
  buildTestScene();
  engine.frame(1.0 / 60);

  const std::string path = tempPng("headless");
  const ScriptResult r = runLine("screenshot \"" + path + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  const LoadedPng png = loadPng(path);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.image.width, 640);
  EXPECT_EQ(png.image.height, 360);
  expectSceneAndInterface(png.image);
  if (!std::getenv("BUSLINE_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
}

// Without any display SDL still offers its offscreen driver, which is enough for a frame.
void screenshotWithoutDisplay(const std::string& path) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Engine engine;
  buildTestScene();
  engine.frame(1.0 / 60);
  const ScriptResult r = runLine("screenshot \"" + path + "\"");
  if (r.exitCode != 0) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    // Separate codes tell a failed script (3) from a picture with the wrong content (4).
    std::exit(3);
  }
  const LoadedPng png = loadPng(path);
  const bool shows = png.ok && distinctColours(png.image, belowTop(png.image, kPanelShare)) > 100 &&
                     share(png.image, topShare(png.image, kPanelShare), near(kPanel)) > 0.4;
  // Ends the process on either outcome, as EXPECT_EXIT demands; a plain return would count as a
  // failure.
  std::exit(shows ? 0 : 4);
}

TEST(ScreenshotTest, HeadlessScreenshotWorksWithoutAnyDisplay) {
  // In this style the child starts the test binary anew instead of merely forking, so it inherits
  // no threads or SDL state from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = tempPng("nodisplay");
  EXPECT_EXIT(screenshotWithoutDisplay(path), ::testing::ExitedWithCode(0), "");
  std::filesystem::remove(path);
}

TEST(ScreenshotTest, NoOpenGLAtAllIsAClearScriptError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto attempt = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // SDL's driver without OpenGL
    Engine engine;
    const ScriptResult r = runLine("screenshot \"" + (privateTemp() / "never-written.png").string() + "\"");
    // EXPECT_EXIT matches its pattern against the child's stderr, so the message has to be printed
    // there.
    std::fprintf(stderr, "%s\n", r.message.c_str());
    std::exit(r.exitCode);
  };
  EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(2), "screenshot: no display or OpenGL context");
}

TEST(ScreenshotTest, UnwritablePathIsAScriptError) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  Engine engine;
  buildTestScene();
  const ScriptResult r = runLine("screenshot /nonexistent-dir/shot.png");
  EXPECT_EQ(r.exitCode, 2);
  // The message has to name the path, so that the script's author can tell which file failed.
  EXPECT_NE(r.message.find("/nonexistent-dir/shot.png"), std::string::npos) << r.message;
}

}  // namespace
