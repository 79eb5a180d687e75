// What the commands do to the engine, the game's objects, the store, the log and the device.
#include <chrono>
#include <string>

#include "ConsoleTestScene.h"
#include "platform/console/ScriptCommands.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/audio/Audio.h"

using namespace eng;

namespace {

// Gadget::created() fills instance when the scene is built, and this dereferences it without a
// check. Use it only after a script has loaded console-test and while that scene is still the
// current one.
Gadget& gadget() { return *Gadget::instance.get(); }

TEST_F(ConsoleTest, SceneLoadsAtOnceAndRunsOneFrame) {
  ASSERT_EQ(run("scene console-test").exitCode, 0);
  EXPECT_EQ(engine.time().frame, 1u);
  // This has to be an ASSERT: it leaves the test before gadget() would dereference an empty
  // reference.
  ASSERT_TRUE(Gadget::instance);
  EXPECT_TRUE(gadget().started) << "the first-frame hooks ran";

  ScriptResult r =
      run("scene 90\nexpect-scene console-test\nscene console-other\nexpect-scene console-other\n"
          "expect-active /Other\nexpect-active /Rig");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "test.scn:6: no object at '/Rig'") << "the old scene is gone";
  // The first script's load ran one frame and each of the two loads here ran one more. The expect
  // lines run none, so the count is 1 + 2 = 3.
  EXPECT_EQ(engine.time().frame, 3u);
}

TEST_F(ConsoleTest, SetWritesEveryKindOfField) {
  // The lines build on each other. "levels 7 8" replaces the three default elements with two, and
  // "levels[0] 70" then changes the first, leaving 70 and 8. "+6" shows that a leading plus sign
  // is accepted. The arm's position is set before the rig is scaled and turned, which the second
  // script relies on.
  ScriptResult r = run(
      "scene console-test\n"
      "set Gadget.count 9\nset Gadget.speed -2.25\nset Gadget.on true\nset Gadget.label \"two words\"\n"
      "set Gadget.offset 4 5 +6\nset Gadget.tint 0 0.5 1 0.25\nset Gadget.target /Rig/Arm/Hand\n"
      "set Gadget.partner /Rig\nset Gadget.levels 7 8\nset Gadget.levels[0] 70\nset Gadget.made 42\n"
      "set /Rig/Arm.Tag.text \"arm\"\nset /Rig/Arm.position 1 2 3\nset /Rig.scale 2 2 2\nset /Rig.localEuler 0 90 0\n"
      "set Time.scale 0.5\nset App.targetFrameRate 30\nset App.runInBackground true\nset Audio.masterVolume 0.3");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  const Gadget& g = gadget();
  EXPECT_EQ(g.count, 9);
  EXPECT_FLOAT_EQ(g.speed, -2.25f);
  EXPECT_TRUE(g.on);
  EXPECT_EQ(g.label, "two words");
  EXPECT_EQ(g.offset, (Vec3{4, 5, 6}));
  EXPECT_EQ(g.tint, (Color{0, 0.5f, 1, 0.25f}));
  EXPECT_EQ(g.target.get(), Object::findPath("/Rig/Arm/Hand"));
  // The script named the object /Rig, but the field holds a Gadget, so the reference was resolved
  // to the Gadget on that object, which is g itself.
  EXPECT_EQ(g.partner.get(), &g);
  EXPECT_EQ(g.levels, (std::vector<int>{70, 8}));
  EXPECT_EQ(Gadget::made, 42);
  Object& arm = *Object::findPath("/Rig/Arm");
  EXPECT_EQ(arm.get<Tag>()->text, "arm");
  EXPECT_EQ(engine.time().scale, 0.5f);
  EXPECT_EQ(engine.app.targetFrameRate, 30);
  EXPECT_TRUE(engine.app.runInBackground);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.3f);
  // The rig is rotated and scaled after the arm was placed in world space.
  r =
      run("expect /Rig/Arm.localPosition 1 2 3\nexpect-euler /Rig 0 90 0\nexpect-scale /Rig 2 2 2\n"
          "expect-pos /Rig/Arm 6 4 -2 0.001\nset Gadget.target null\nexpect Gadget.target null");
  // When the arm was placed, the rig was still at the origin, unturned and unscaled, so its local
  // position equals the 1 2 3 given. Scaling by 2 makes that 2 4 6, and turning 90 degrees about y
  // maps x to z and -x to z's place, giving 6 4 -2.
  EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST_F(ConsoleTest, CallRunsOperationsWithTheirArguments) {
  ScriptResult r =
      run("scene console-test\ncall Gadget.add 2 3\ncall Gadget.twice -4\ncall Gadget.rename \"a b\"\n"
          "call /Rig.aim /Rig/Arm/Hand\ncall Gadget.blink\nexpect Gadget.on true");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  // Only the operations that return a value print a line. The void ones and blink, which returns a
  // Routine, leave the output untouched.
  EXPECT_EQ(out.str(), "Gadget.add returned 5\nGadget.twice returned -8\n");
  EXPECT_EQ(gadget().label, "a b");
  EXPECT_EQ(gadget().target.get(), Object::findPath("/Rig/Arm/Hand"));
  // The routine waits half a second of game time.
  EXPECT_EQ(run("wait 0.4\nexpect Gadget.on true\nwait 0.2\nexpect Gadget.on false\ncall Gadget.aim null").exitCode, 0);
  EXPECT_EQ(gadget().target.get(), nullptr);
  EXPECT_EQ(run("call Gadget.pair /Rig.Gadget").exitCode, 0);
  EXPECT_EQ(gadget().partner.get(), &gadget());
  EXPECT_EQ(run("call Gadget.pair null").exitCode, 0);
  EXPECT_EQ(gadget().partner.get(), nullptr);
}

TEST_F(ConsoleTest, FramesAndWaitUseTheFrameLengthOfFps) {
  ASSERT_EQ(run("frames 10").exitCode, 0);
  EXPECT_EQ(engine.time().frame, 10u);
  EXPECT_NEAR(engine.time().real, 10.0 / 60, 1e-9);
  ASSERT_EQ(run("wait 0.5").exitCode, 0);
  EXPECT_EQ(engine.time().frame, 40u) << "half a second at 60 fps is 30 frames";
  // The new rate applies to the lines after it: one second at 20 fps is 20 frames, and 2 more take
  // the count from 40 to 62. The first 40 frames keep their length of 1/60 s, so real time is
  // 40/60 + 22/20, about 1.76667.
  ASSERT_EQ(run("fps 20\nwait 1\nframes 2").exitCode, 0);
  EXPECT_EQ(engine.time().frame, 62u);
  EXPECT_NEAR(engine.time().real, 40.0 / 60 + 22.0 / 20, 1e-9);
  EXPECT_EQ(run("expect Time.real 1.7666667").exitCode, 0);
}

// run() starts a new session on each call, but the engine belongs to the fixture and its time
// carries on. Three frames at 30 fps give 0.1 s, and six at 60 fps add another 0.1. Had the rate
// leaked into the second session, the total would be 0.3.
TEST_F(ConsoleTest, FpsLastsForTheSessionOnly) {
  ScriptSession session("console", out);
  ASSERT_EQ(session.run("fps 30").exitCode, 0);
  ASSERT_EQ(session.run("frames 3").exitCode, 0);
  EXPECT_NEAR(engine.time().real, 0.1, 1e-9);
  ASSERT_EQ(run("frames 6").exitCode, 0) << "a new session starts at 60 fps";
  EXPECT_NEAR(engine.time().real, 0.2, 1e-9);
}

// Comments and blank lines count towards line numbers, so the failing line is 4. The second script
// loads no scene and works on the Gadget left by the first, where the 5 set before the unknown
// command stays.
TEST_F(ConsoleTest, StopsAtTheFirstFailureAndNamesItsLine) {
  ScriptResult r = run("# a comment\n\nscene console-test\nexpect Gadget.count 4\nset Gadget.count 9");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.message, "test.scn:4: expected Gadget.count = 4 got 3");
  EXPECT_EQ(gadget().count, 3) << "nothing after the failure ran";

  r = run("set Gadget.count 5\nfrobnicate\nset Gadget.count 9");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "test.scn:2: unknown command 'frobnicate'");
  EXPECT_EQ(gadget().count, 5);
}

// The blank line takes number 2, so the failing one is 3. Just the start of its message is
// checked, because no scene was loaded here and the rest describes whatever scene is current.
// Unquoted echo joins its tokens with one space, which turns the two spaces into one.
TEST_F(ConsoleTest, SessionLinesAreNumberedInTheOrderTheyArrive) {
  ScriptSession session("console", out);
  EXPECT_EQ(session.run("echo \"one\"").exitCode, 0);
  EXPECT_EQ(session.run("").exitCode, 0);
  ScriptResult r = session.run("expect-scene 12");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.message.rfind("console:3: expected scene 12 got scene ", 0), 0u) << r.message;
  EXPECT_EQ(session.run("echo two  words").exitCode, 0) << "a session goes on after a failure";
  EXPECT_EQ(out.str(), "one\ntwo words\n");
}

TEST_F(ConsoleTest, PreferenceCommandsUseTheStore) {
  ASSERT_EQ(run("pref-set Coins 250\npref-set-str Name \"Ann Lee\"\npref-set Gone 1\npref-del Gone\n"
                "expect-pref Coins 250\nexpect-pref Name \"Ann Lee\"\nexpect-pref-absent Gone")
                .exitCode,
            0);
  EXPECT_EQ(prefs().getInt("Coins"), 250);
  EXPECT_EQ(prefs().getString("Name"), "Ann Lee");
  EXPECT_FALSE(prefs().hasKey("Gone"));

  struct Mismatch {
    const char* line;
    const char* message;
  };
  // Quotes decide the type: "250" in quotes is a string and does not match the stored integer 250,
  // and a bare 0 does not match a stored string.
  for (const Mismatch& m : {Mismatch{"expect-pref Coins 251", "expected Coins = 251 got 250"},
                            Mismatch{"expect-pref Coins \"250\"", "expected Coins = \"250\" got 250"},
                            Mismatch{"expect-pref Name 0", "expected Name = 0 got \"Ann Lee\""},
                            Mismatch{"expect-pref-absent Coins", "expected Coins absent got 250"}}) {
    ScriptResult r = run(m.line);
    EXPECT_EQ(r.exitCode, 1) << m.line;
    EXPECT_EQ(r.message, std::string("test.scn:1: ") + m.message);
  }
  ASSERT_EQ(run("pref-clear\nexpect-pref-absent Coins\nexpect-pref-absent Name").exitCode, 0);
}

// The lines are run through one session so that game-side log calls can be placed between them.
// Errors count along with ordinary prints, which is why "reached stop" is found twice.
TEST_F(ConsoleTest, LogExpectationsCountLinesSinceTheLastClear) {
  ScriptSession session("console", out);
  Log::print("Bus reached stop 1");
  Log::print("<color=#00B5FF><b>Splash_V10count_1</b></color>");
  Log::error("Bus reached stop 2");
  EXPECT_EQ(session.run("expect-log \"reached stop\"").exitCode, 0);
  EXPECT_EQ(session.run("expect-log-count \"reached stop\" 2").exitCode, 0);
  EXPECT_EQ(session.run("expect-log \"<b>Splash_V10\"").exitCode, 0) << "event markup is kept";
  ScriptResult r = session.run("expect-no-log \"stop 2\"");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.message, "console:4: expected no log line containing \"stop 2\" got \"Bus reached stop 2\"");
  EXPECT_EQ(session.run("log-clear").exitCode, 0);
  EXPECT_EQ(session.run("expect-no-log \"reached\"").exitCode, 0);
  Log::print("Bus reached stop 3");
  EXPECT_EQ(session.run("expect-log-count \"reached\" 1").exitCode, 0);
}

// A script stops at its first error, so a single script could never reach the expect-log line. A
// session accepts further lines after the refusal.
TEST_F(ConsoleTest, SceneLoadErrorsReachTheLog) {
  ScriptSession session("console", out);
  EXPECT_EQ(session.run("scene nowhere").exitCode, 2);
  EXPECT_EQ(session.run("expect-log \"Scene 'nowhere' is not in the build\"").exitCode, 0);
}

TEST_F(ConsoleTest, DeviceNetAndFocusChangeWhatTheGameSees) {
  ASSERT_EQ(run("scene console-test\ndevice width 800 height 600 dpi 320 memory 2048 version 2.5\nnet off\nfocus off")
                .exitCode,
            0);
  EXPECT_EQ(engine.device.screenWidth, 800);
  EXPECT_EQ(engine.device.screenHeight, 600);
  EXPECT_EQ(engine.device.dpi, 320.0f);
  EXPECT_EQ(engine.device.systemMemoryMB, 2048);
  EXPECT_EQ(engine.app.version, "2.5");
  EXPECT_EQ(engine.device.reachability, Reachability::NotReachable);
  EXPECT_FALSE(engine.app.focused);
  // appFocus() adds 1 when focus is lost and 0 when it returns, so one "focus off" gives exactly
  // 1.
  EXPECT_EQ(gadget().focusLost, 1);
  ASSERT_EQ(run("expect Screen.width 800\nexpect Screen.dpi 320\nnet on\nfocus on").exitCode, 0);
  EXPECT_EQ(engine.device.reachability, Reachability::ViaLocalArea);
  EXPECT_TRUE(engine.app.focused);

  // The width alone would be valid, so the bad height has to be found before either setting is
  // applied.
  EXPECT_EQ(run("device width 1024 height -1").exitCode, 2);
  EXPECT_EQ(engine.device.screenWidth, 800) << "a refused line changes nothing";
}

// Offsets add up: 86400 - 3600 = 82800 seconds, which is 23 hours. No frame runs in this test, so
// engine time is still exactly 0.
TEST_F(ConsoleTest, ClockMovesTheWallClockOnly) {
  const auto before = WallClock::now();
  ASSERT_EQ(run("clock +86400\nclock -3600").exitCode, 0);
  EXPECT_EQ(WallClock::offset(), std::chrono::hours(23));
  EXPECT_GE(WallClock::now() - before, std::chrono::hours(23));
  EXPECT_EQ(engine.time().real, 0.0) << "engine time does not move";
}

TEST_F(ConsoleTest, SeedMakesLaterRandomSourcesRepeat) {
  // The source is created inside the lambda because seed affects sources made after it. One shared
  // by both calls would carry on its own sequence instead of starting again.
  auto draws = [] {
    Random r;
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(r.range(10, 30));
    return out;
  };
  ASSERT_EQ(run("seed 7").exitCode, 0);
  const std::vector<int> first = draws();
  ASSERT_EQ(run("seed 7").exitCode, 0);
  EXPECT_EQ(draws(), first);
  ASSERT_EQ(run("seed 8").exitCode, 0);
  EXPECT_NE(draws(), first);
}

// A printed component appears as its object's path, a colon and its class. Within the script's
// quotes, a backslash before a quote keeps that quote as part of the text.
TEST_F(ConsoleTest, PrintShowsValuesAndEchoShowsText) {
  ASSERT_EQ(run("scene console-test\nprint Gadget.offset\nprint Gadget.target\nprint Gadget.levels\n"
                "print /Rig.Gadget\necho \"say \\\"hi\\\"\"")
                .exitCode,
            0);
  EXPECT_EQ(out.str(),
            "Gadget.offset = 1 2 3\nGadget.target = /Rig/Arm\nGadget.levels = [10, 20, 30]\n"
            "/Rig.Gadget = /Rig:Gadget\nsay \"hi\"\n");
}

// This uses TEST and not the fixture, since ConsoleTest has an Engine as a member and there would
// then be one running.
TEST(ConsoleWithoutEngine, RefusesToRun) {
  std::ostringstream out;
  ScriptResult r = runScriptText("frames 1", "x.scn", out);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "x.scn:1: no engine is running");
}

}  // namespace
