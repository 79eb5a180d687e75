// What each line does to addresses and values: the lines that pass, the expectations that
// fail with the value found, and the lines refused as script errors with the reason.
#include <string>

#include "ConsoleTestScene.h"

using namespace eng;

namespace {

constexpr const char* kLoad = "scene console-test\n";  // line 1; the case is line 2

// One parameter for all three suites. A passing case leaves message out and aggregate
// initialisation makes it empty; a failing case is compared with it as a whole, while a refused
// case gives just a fragment to search for.
struct Case {
  std::string line;
  std::string message;  // what follows "test.scn:2: " (empty for passing lines)
};

// GoogleTest prints parameters through this operator, so a broken case shows up as its script line
// instead of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.line; }

// --- lines that hold ---------------------------------------------------------------------------

class PassingLine : public ConsoleTest, public ::testing::WithParamInterface<Case> {};

// Exit code 0 covers both lines, so a scene that failed to load would also fail the case. The
// message is printed because the code alone does not say which line stopped or why.
TEST_P(PassingLine, ExitsZero) {
  ScriptResult r = run(kLoad + GetParam().line);
  EXPECT_EQ(r.exitCode, 0) << r.message;
}

// Float matching has a small default tolerance: 1.50005 passes against 1.5, but 1.5002 fails in
// the next table. A fourth number on a vector widens it, so 1.05 matches 1 with 0.1. Angles
// compare by whole turns, so 360 0 -360 equals the rig's 0 0 0. Hand's world position 0 1 2 is
// Arm's 0 1 0 plus Hand's local 0 0 2. "/Rig.count" finds the member on a component of the object,
// and "/Dotted.Name.text" shows that a dot may belong to an object's name. Blank lines and comment
// lines succeed.
INSTANTIATE_TEST_SUITE_P(
    Lines, PassingLine,
    ::testing::Values(
        Case{"expect Gadget.count 3"}, Case{"expect Gadget.speed 1.50005"}, Case{"expect Gadget.on false"},
        Case{"expect Gadget.label \"hi\""}, Case{"expect Gadget.label hi"}, Case{"expect Gadget.offset 1 2 3"},
        Case{"expect Gadget.offset 1.05 2 3 0.1"}, Case{"expect Gadget.tint 1 0 0 1"},
        Case{"expect Gadget.target /Rig/Arm"}, Case{"expect Gadget.partner null"},
        Case{"expect Gadget.levels 10 20 30"}, Case{"expect Gadget.levels[1] 20"}, Case{"expect Gadget.made 1"},
        Case{"expect Gadget.instance /Rig"}, Case{"expect Gadget.started true"}, Case{"expect Gadget.target.count 7"},
        Case{"expect Gadget.target.position 0 1 0"}, Case{"expect Gadget.instance.target.text \"tag\""},
        Case{"expect /Rig/Arm/Hand.position 0 1 2"}, Case{"expect /Rig/Arm/Hand.localPosition 0 0 2"},
        Case{"expect /Rig.count 3"}, Case{"expect /Rig.Gadget.count 3"}, Case{"expect /Rig/Arm.count 7"},
        Case{"expect /Rig/Arm.Tag.text \"tag\""}, Case{"expect /Dotted.Name.text tag"}, Case{"expect /Rig.scale 1 1 1"},
        Case{"expect /Rig.euler 360 0 -360"}, Case{"expect /Rig/Arm /Rig/Arm"}, Case{"expect Time.scale 1"},
        Case{"expect Time.game 0.0166667"}, Case{"expect Time.real 0.0166667"}, Case{"expect Screen.width 1280"},
        Case{"expect Screen.dpi 160"}, Case{"expect App.vsync 1"}, Case{"expect App.neverSleep false"},
        Case{"expect Audio.masterVolume 1"}, Case{"expect-active /Rig"}, Case{"expect-inactive /Hidden"},
        Case{"expect-active Gadget.target"}, Case{"expect-pos /Rig/Arm/Hand 0 1 2"},
        Case{"expect-pos /Rig/Arm/Hand 0 1 2.05 0.1"}, Case{"expect-scale /Rig 1 1 1"},
        Case{"expect-euler /Rig 0 -720 360"}, Case{"expect-scene console-test"}, Case{"expect-scene 90"},
        Case{"expect-pref-absent Anything"}, Case{"expect-no-log \"never said\""},
        Case{"expect-log-count \"never said\" 0"}, Case{"frames 0"}, Case{"wait 0"}, Case{"echo"},
        Case{"# only a comment"}, Case{""}));

// --- expectations that fail --------------------------------------------------------------------

class FailingLine : public ConsoleTest, public ::testing::WithParamInterface<Case> {};

// Exit code 1 means the script was understood but the game's state differed; code 2 is kept for
// script errors. The whole message is compared, so a change to how a value is printed breaks these
// cases too.
TEST_P(FailingLine, ExitsOneWithWhatItFound) {
  ScriptResult r = run(kLoad + GetParam().line);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.message, "test.scn:2: " + GetParam().message);
}

// The tolerance is used but not echoed: offset 1 2 3.5 with 0.1 fails because 3.5 is 0.5 away from
// 3, and the message shows three numbers. For a colour the fourth number is the last component, so
// 1 0 0 0.5 is a complete value and not three numbers with a tolerance. A list must match in
// length as well, so 10 20 does not match the three stored elements. The expect-log case counts 0
// lines, so it also depends on the scene load logging nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailingLine,
    ::testing::Values(
        Case{"expect Gadget.count 4", "expected Gadget.count = 4 got 3"},
        Case{"expect Gadget.speed 1.5002", "expected Gadget.speed = 1.5002 got 1.5"},
        Case{"expect Gadget.on true", "expected Gadget.on = true got false"},
        Case{"expect Gadget.label \"ho\"", "expected Gadget.label = \"ho\" got \"hi\""},
        Case{"expect Gadget.offset 1 2 3.5 0.1", "expected Gadget.offset = 1 2 3.5 got 1 2 3"},
        Case{"expect Gadget.tint 1 0 0 0.5", "expected Gadget.tint = 1 0 0 0.5 got 1 0 0 1"},
        Case{"expect Gadget.target null", "expected Gadget.target = null got /Rig/Arm"},
        Case{"expect Gadget.partner /Rig", "expected Gadget.partner = /Rig got null"},
        Case{"expect Gadget.levels 10 20", "expected Gadget.levels = [10, 20] got [10, 20, 30]"},
        Case{"expect Gadget.levels[2] 20", "expected Gadget.levels[2] = 20 got 30"},
        Case{"expect /Rig.euler 0 90 0", "expected /Rig.euler = 0 90 0 got 0 0 0"},
        Case{"expect Screen.height 600", "expected Screen.height = 600 got 720"},
        Case{"expect-active /Hidden", "expected /Hidden active got inactive"},
        Case{"expect-inactive /Rig", "expected /Rig inactive got active"},
        Case{"expect-pos /Rig/Arm/Hand 0 1 2.5 0.1", "expected /Rig/Arm/Hand position 0 1 2.5 got 0 1 2"},
        Case{"expect-euler /Rig 0 10 0", "expected /Rig euler 0 10 0 got 0 0 0"},
        Case{"expect-scale /Rig 2 2 2", "expected /Rig scale 2 2 2 got 1 1 1"},
        Case{"expect-scene console-other", "expected scene console-other got scene 90 (console-test)"},
        Case{"expect-scene 3", "expected scene 3 got scene 90 (console-test)"},
        Case{"expect-pref Key 1", "expected Key = 1 got absent"},
        Case{"expect-log \"never said\"", "expected a log line containing \"never said\" got none among 0 line(s)"},
        Case{"expect-log-count \"never said\" 2", "expected 2 log line(s) containing \"never said\" got 0"}));

// --- script errors -----------------------------------------------------------------------------

class RefusedLine : public ConsoleTest, public ::testing::WithParamInterface<Case> {};

// Calling rfind with position 0 can match at the very start and nowhere else, so a result of 0
// means the message begins with the prefix. The reason is then searched for anywhere in the
// message, which lets a case pin down just the part it is about.
TEST_P(RefusedLine, ExitsTwoWithTheReason) {
  ScriptResult r = run(kLoad + GetParam().line);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message.rfind("test.scn:2: ", 0), 0u) << r.message;
  EXPECT_NE(r.message.find(GetParam().message), std::string::npos) << r.message;
}

// Several cases sit on numeric limits. "wait 1e9" would be 60,000,000,000 frames at 60 fps, so it
// meets the same cap of 1000000 frames as "frames 2000000". 99999999999 is made of digits but does
// not fit a 32-bit int, and it gets the same message as "x". "clock +9999999999" is about 317
// years in seconds, over the limit of 100. "nan" is refused as not being a number, before the rule
// that fps must be above 0 could apply.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedLine,
    ::testing::Values(
        Case{"bogus 1", "unknown command 'bogus'"}, Case{"frames", "wrong number of arguments (0); usage: frames N"},
        Case{"frames 1 2", "wrong number of arguments (2)"}, Case{"frames x", "must be a whole number, got 'x'"},
        Case{"frames -1", "zero or more"}, Case{"frames 2000000", "at most 1000000 frames at a time"},
        Case{"wait soon", "must be a number, got 'soon'"}, Case{"wait -1", "zero or more"},
        Case{"wait 1e9", "at most 1000000 frames"}, Case{"fps 0", "above 0"}, Case{"fps nan", "must be a number"},
        Case{"scene nowhere", "no scene 'nowhere' in the build"}, Case{"scene 77", "no scene '77' in the build"},
        Case{"echo \"open", "unterminated string"}, Case{"expect-pos /Rig 1 2", "usage: expect-pos OBJ X Y Z [TOL]"},
        Case{"expect-pos /Rig 0 0 0 -1", "tolerance must be zero or more"},
        Case{"expect-active /Nope", "no object at '/Nope'"},
        Case{"expect-pos Gadget.count 0 0 0", "'Gadget.count' is int, not a scene object"},
        Case{"expect-active Gadget.partner", "'Gadget.partner' is null"},
        Case{"expect-active /Rig.position", "is a vector, not a scene object"},
        Case{"pref-set Key x", "must be a whole number"}, Case{"pref-set Key 99999999999", "must be a whole number"},
        Case{"expect-pref Key x", "must be a whole number"}, Case{"expect-log-count \"a\" x", "must be a whole number"},
        Case{"expect-log-count \"a\" -1", "zero or more"}, Case{"device width", "pairs of setting and value"},
        Case{"device colour 3", "unknown device setting 'colour'"}, Case{"device width 0", "width must be above 0"},
        Case{"device dpi -3", "dpi must be above 0"}, Case{"net maybe", "expected on or off, got 'maybe'"},
        Case{"focus", "wrong number of arguments"}, Case{"clock +9999999999", "at most 100 years"},
        Case{"clock tomorrow", "must be a number"}, Case{"seed -1", "zero or more"}));

// An address is followed one member at a time, and the message names the part where it stopped:
// "Gadget.partner.count" stops at the null partner, not at count. Indexes start at 0, so the three
// levels accept 0 to 2 and 9 is out of range. Tag has no registered instance, so "Tag.text" is
// refused although "/Rig/Arm.Tag.text" works in the passing table. Operations are refused by set,
// expect and print alike, since call is the way to run them.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedLine,
    ::testing::Values(Case{"set Nothing.x 1", "unknown name 'Nothing'"}, Case{"set Gadget 1", "'Gadget' is a class"},
                      Case{"set Gadget.nope 1", "'Gadget' has no field or operation 'nope'"},
                      Case{"set Gadget..count 1", "an empty member name"},
                      Case{"set Gadget.count. 1", "an empty member name"},
                      Case{"set Gadget.levels[x] 1", "an element is written name[N]"},
                      Case{"set Gadget.levels[1 1", "an element is written name[N]"},
                      Case{"set Gadget.levels] 1", "']' without '['"}, Case{"set Gadget.levels[-1] 1", "zero or more"},
                      Case{"set Gadget.levels[9] 1", "index 9 is out of range: 'Gadget.levels' has 3 element(s)"},
                      Case{"set Gadget.count[0] 1", "'Gadget.count' is not a list"},
                      Case{"set Tag.text x", "Tag has no registered instance: address it by path (/Object.text)"},
                      Case{"set /Rig 1", "'/Rig' is a scene object: set one of its members"},
                      Case{"set /Rig.nothing 1", "no component on /Rig has a member 'nothing'"},
                      Case{"set /Rig.position.x 1", "'/Rig.position' is a vector and has no members"},
                      Case{"set /Rig.Gadget[0].count 1", "is a component and cannot be indexed"},
                      Case{"set Gadget.partner.count 1", "'Gadget.partner' is null"},
                      Case{"set Gadget.count.x 1", "'Gadget.count' is int and has no members"},
                      Case{"set Gadget.add.x 1", "'Gadget.add' is an operation and has no members"},
                      Case{"set Gadget.add 1", "'Gadget.add' is an operation: run it with call"},
                      Case{"expect Gadget.add 1", "is an operation: run it with call"},
                      Case{"print Gadget.add", "is an operation: run it with call"},
                      Case{"set Time.game 3", "cannot set 'Time.game': game time only moves with frames"},
                      Case{"set Screen.width 3", "change it with the device command"},
                      Case{"set Time.scale -1", "the time scale must be zero or positive"},
                      Case{"set Audio.masterVolume 1.5",
                           "cannot set 'Audio.masterVolume': "},
                      Case{"expect Render.width 3",
                           "'Render.width' is not available in this build yet (it arrives with the frontend)"},
                      Case{"set", "wrong number of arguments (0); usage: set ADDR VALUE"}));

// The type of the field decides how many tokens it takes: 1 for an int, 3 for a vector3, 4 for a
// colour. An int has no tolerance, so "expect Gadget.count 3 0.1" is a script error and not a
// comparison. /Hidden exists but carries no Gadget, so partner refuses it. An operation is
// stricter than a field: set accepts /Rig for partner, but call needs the component named, as in
// /Rig.Gadget. An exception thrown by game code ends the line with exit code 2 and its text, here
// "boom".
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedLine,
    ::testing::Values(Case{"set Gadget.count", "an int takes 1 token, got 0 tokens"},
                      Case{"set Gadget.count 1 2", "an int takes 1 token, got 2 tokens"},
                      Case{"expect Gadget.count 3 0.1", "an int takes 1 token, got 2 tokens"},
                      Case{"set Gadget.count 1.5", "bad value for 'Gadget.count': expected a whole number, got '1.5'"},
                      Case{"set Gadget.on yes", "expected true or false, got 'yes'"},
                      Case{"set Gadget.speed fast", "expected a number, got 'fast'"},
                      Case{"set Gadget.speed inf", "expected a number, got 'inf'"},
                      Case{"set Gadget.offset 1 2", "a vector3 takes 3 tokens, got 2 tokens"},
                      Case{"set Gadget.tint 1 0 0", "a colour takes 4 tokens, got 3 tokens"},
                      Case{"set Gadget.target /Nowhere", "no object at '/Nowhere'"},
                      Case{"set Gadget.target Gadget.count", "'Gadget.count' does not name a scene object"},
                      Case{"set Gadget.partner /Hidden",
                           "cannot set 'Gadget.partner': the object has no component of the field's type"},
                      Case{"set Gadget.levels 1 x", "bad value for 'Gadget.levels': expected a whole number, got 'x'"},
                      Case{"call Gadget.count", "'Gadget.count' is not an operation"},
                      Case{"call Gadget.add 1", "'Gadget.add' takes (int, int), got 1 token(s)"},
                      Case{"call Gadget.add 1 2 3", "'Gadget.add' takes (int, int), got 3 token(s)"},
                      Case{"call Gadget.add 1 x", "bad argument 2 for 'Gadget.add': expected a whole number, got 'x'"},
                      Case{"call Gadget.aim /Nowhere", "no object at '/Nowhere'"},
        Case{"call Gadget.pair /Rig", "'/Rig' is an object; name one of its components (/Path.ClassName)"},
                      Case{"call Gadget.explode", "'call' stopped: boom"}));

}  // namespace
