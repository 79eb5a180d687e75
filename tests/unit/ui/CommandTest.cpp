// The interface and input commands of the automation language, run line by line against an
// engine built here.
#include <sstream>

#include "UiFixture.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

using namespace eng;

namespace {

// Records, per frame, what the game would read from the input.
class InputProbe : public Component {
 public:
  std::vector<std::string> seen;
  // A key press goes down and up within a single command, so the edges have to be recorded from
  // inside the frames; by the time the command returns the key is up again.
  void frame() override {
    Input& in = Input::current();
    if (in.keyDown("F")) seen.push_back("F down");
    if (in.keyUp("F")) seen.push_back("F up");
    for (const Touch& t : in.touches())
      if (t.phase == TouchPhase::Began) seen.push_back("began " + Value(t.position).toString());
  }
};

// Builds a canvas with a labelled Play button and a probe object, then hands script lines to one
// session. The tests read a line's exit code: 0 for done, 1 for an expectation that did not hold
// and 2 for a command that could not be carried out as written.
class CommandTest : public UiFixture {
 protected:
  CommandTest() {
    Object& c = canvas();
    play = &image(c, "Play", {0, 0}, {200, 80});
    play->add<Button>().onClick.addListener([this] { ++clicks; });
    Object& label = element(*play, "Label", {0, 0}, {200, 80});
    label.add<Text>().text = "Play";
    probe = &Object::create("Probe").add<InputProbe>();
  }
  // Lines share one session, which counts them, so the line number in a message depends on how
  // many a test has run before.
  ScriptResult run(const std::string& line) { return session.run(line); }

  std::ostringstream out;
  ScriptSession session{"ui.scn", out};
  Object* play = nullptr;
  InputProbe* probe = nullptr;
  int clicks = 0;
};

TEST_F(CommandTest, TapClicksThroughTheRaycastWithAFrameBetweenDownAndUp) {
  const uint64_t before = engine.time().frame;
  EXPECT_EQ(run("tap /Canvas/Play").exitCode, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.time().frame - before, 2u);
  EXPECT_EQ(run("tap /Canvas/Play/Label").exitCode, 0) << "the label is on the button";
  EXPECT_EQ(clicks, 2);
}

TEST_F(CommandTest, TapFailsWhenThePlayerCouldNotTapTheElement) {
  // Larger than the button, centred on it and created later, so it lies on top and takes the
  // pointer.
  Object& cover = image(*play->parent(), "Cover", {0, 0}, {300, 300});
  ScriptResult r = run("tap /Canvas/Play");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.message, "ui.scn:1: expected /Canvas/Play under the pointer at 640 360 got /Canvas/Cover");

  cover.setActive(false);
  play->setActive(false);
  r = run("tap /Canvas/Play");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.message.find("got inactive"), std::string::npos) << r.message;

  // Not under a canvas at all, so the command itself is a mistake and gives 2, not the 1 of a
  // failed expectation.
  r = run("tap /Probe");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find("/Probe is not under a canvas"), std::string::npos) << r.message;
  EXPECT_EQ(clicks, 0);
}

TEST_F(CommandTest, ExpectTextAndFill) {
  Object& bar = image(*play->parent(), "Bar", {0, -200}, {200, 20});
  bar.get<Image>()->setFillAmount(0.25f);
  // The optional last number of expect-fill is a tolerance: the bar at 0.25 misses 0.3 by 0.05,
  // which fails by default and passes with 0.1.
  const struct {
    const char* line;
    int exit;
  } cases[] = {
      {"expect-text /Canvas/Play/Label \"Play\"", 0},
      {"expect-text /Canvas/Play/Label \"Stop\"", 1},
      {"expect-text /Canvas/Play \"Play\"", 2},  // the button's own object has no Text
      {"expect-fill /Canvas/Bar 0.25", 0},
      {"expect-fill /Canvas/Bar 0.3", 1},
      {"expect-fill /Canvas/Bar 0.3 0.1", 0},
      {"expect-fill /Canvas/Play/Label 1", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.line).exitCode, c.exit) << c.line;
  EXPECT_EQ(run("expect-text /Canvas/Play/Label \"Stop\"").message,
            "ui.scn:8: expected /Canvas/Play/Label text \"Stop\" got \"Play\"");
}

TEST_F(CommandTest, RawTouchesRunAFrameEachAndCount) {
  EXPECT_EQ(run("touch-begin 100 100").exitCode, 0);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"began 100 100"}));
  EXPECT_EQ(run("touch-count 1").exitCode, 0);
  EXPECT_EQ(run("touch-move 640 360").exitCode, 0);
  EXPECT_EQ(run("touch-end").exitCode, 0);
  EXPECT_EQ(run("touch-count 0").exitCode, 0);
  EXPECT_EQ(clicks, 0) << "the touch began off the button";

  EXPECT_EQ(run("touch-begin 640 360").exitCode, 0);
  EXPECT_EQ(run("touch-end").exitCode, 0);
  EXPECT_EQ(clicks, 1) << "down and up on the button";

  // No touch is down here, so counting one fails with 1, while moving or ending one is an error.
  // The rest have a point off the screen, a missing coordinate and a word for a number.
  const struct {
    const char* line;
    int exit;
  } cases[] = {{"touch-count 1", 1},        {"touch-move 10 10", 2}, {"touch-end", 2},
               {"touch-begin 2000 10", 2}, {"touch-begin 10", 2},   {"touch-count x", 2}};
  for (const auto& c : cases) EXPECT_EQ(run(c.line).exitCode, c.exit) << c.line;
}

TEST_F(CommandTest, KeysGoDownAndUpInFramesOfTheirOwn) {
  EXPECT_EQ(run("key f press").exitCode, 0);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"F down", "F up"}));
  EXPECT_EQ(run("key Escape down").exitCode, 0);
  EXPECT_TRUE(engine.input.key("Escape"));
  // Escape is still held and F is up, so the first two ask for a change that cannot happen; the
  // others name an unknown key and an unknown action.
  const struct {
    const char* line;
    int exit;
  } cases[] = {{"key Escape down", 2}, {"key F up", 2}, {"key Hyper press", 2}, {"key F tap", 2}};
  for (const auto& c : cases) EXPECT_EQ(run(c.line).exitCode, c.exit) << c.line;
  EXPECT_EQ(run("key Escape up").exitCode, 0);
  EXPECT_FALSE(engine.input.key("Escape"));
}

TEST_F(CommandTest, MasterVolumeIsAnEngineName) {
  EXPECT_EQ(run("set Audio.masterVolume 0.3").exitCode, 0);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.3f);
  EXPECT_EQ(run("expect Audio.masterVolume 0.3").exitCode, 0);
  // The script refuses 1.5 with exit 2, whereas setMasterVolume itself would clamp it to 1.
  EXPECT_EQ(run("set Audio.masterVolume 1.5").exitCode, 2);
  // The volume is set through a static call, so the test puts back 1 itself.
  Audio::setMasterVolume(1);
}

}  // namespace
