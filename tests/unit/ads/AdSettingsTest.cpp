// Remote settings as the ad rules read them: the network-key rule, and numbers parsed where
// they are used, with text that is not a number read as unset and named once in the log.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdSettings.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace {

// Tests how remote settings, which are kept as text, turn into numbers and network choices. The
// rows of NumberCase feed two parameterised suites that call the parsers directly, while the
// NumberSettings tests go one level up and read fields of a FireBaseRemoteConfig record by name
// and member pointer, with a fallback for unset values. Those that need a record build it through
// RecordContext, whose captured log also shows how often a bad text was reported.
struct NumberCase {
  const char* text;
  bool isNumber;
  double value;
};

// The two parsers need a suite each because they disagree on some texts: a fraction such as "12.5"
// is a number for parseDecimal, while parseInteger refuses "3.5".
class DecimalParse : public ::testing::TestWithParam<NumberCase> {};
class IntegerParse : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DecimalParse, ReadsWholeDecimalNumbersOnly) {
  const NumberCase& c = GetParam();
  // No accepted row has the value -99, so finding it afterwards proves that the parser wrote
  // nothing.
  float out = -99;
  EXPECT_EQ(ads::parseDecimal(c.text, out), c.isNumber) << '"' << c.text << '"';
  if (c.isNumber) EXPECT_FLOAT_EQ(out, static_cast<float>(c.value)) << c.text;
  else EXPECT_EQ(out, -99) << "a refused text leaves the result alone: " << c.text;
}

TEST_P(IntegerParse, ReadsWholeIntegersOnly) {
  const NumberCase& c = GetParam();
  int out = -99;
  EXPECT_EQ(ads::parseInteger(c.text, out), c.isNumber) << '"' << c.text << '"';
  // Only the return value is checked for a refused text here; unlike the decimal test, this one
  // sets no rule for what is left in `out`.
  if (c.isNumber) EXPECT_EQ(out, static_cast<int>(c.value)) << c.text;
}

// Blanks around a number are accepted, but the rest must be a number to its last character, so
// "12abc" and "1,5" fail instead of reading as 12 and 1. "1e400" is refused because it is too
// large even for a double. The 0 in the refused rows is a filler that DecimalParse doesn't read.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalParse,
    ::testing::Values(NumberCase{"5", true, 5}, NumberCase{"12.5", true, 12.5}, NumberCase{" 10 ", true, 10},
                      NumberCase{"+3", true, 3}, NumberCase{"-1", true, -1}, NumberCase{".5", true, 0.5},
                      NumberCase{"1e2", true, 100}, NumberCase{"", false, 0}, NumberCase{"   ", false, 0},
                      NumberCase{"abc", false, 0}, NumberCase{"12abc", false, 0}, NumberCase{"1,5", false, 0},
                      NumberCase{"--5", false, 0}, NumberCase{"+-5", false, 0}, NumberCase{"nan", false, 0},
                      NumberCase{"inf", false, 0}, NumberCase{"-inf", false, 0}, NumberCase{"1e400", false, 0},
                      NumberCase{"0x10", false, 0}));

// 2147483647 is the largest 32-bit int, and one more must be refused, not wrapped or clamped. A
// double holds that limit exactly, so casting the row's value back to int loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerParse,
    ::testing::Values(NumberCase{"0", true, 0}, NumberCase{"3", true, 3}, NumberCase{" 4", true, 4},
                      NumberCase{"-1", true, -1}, NumberCase{"+7", true, 7}, NumberCase{"2147483647", true, 2147483647},
                      NumberCase{"2147483648", false, 0}, NumberCase{"3.5", false, 0}, NumberCase{"", false, 0},
                      NumberCase{"abc", false, 0}, NumberCase{"1 2", false, 0}, NumberCase{"-", false, 0}));

// Keys are compared exactly, without the trimming the number parsers do: " 1" parses as the
// integer 1 but selects no network.
TEST(NetworkKey, OneIsMediationTwoOrEmptyDirectAnythingElseNone) {
  EXPECT_EQ(ads::networkOf("1"), ads::Network::Mediation);
  EXPECT_EQ(ads::networkOf("2"), ads::Network::Direct);
  EXPECT_EQ(ads::networkOf(""), ads::Network::Direct);
  for (const char* other : {" 1", "1 ", "3", "0", "mediation", "7"}) EXPECT_EQ(ads::networkOf(other), ads::Network::None) << other;
}

// The engine is declared first because the constructor body works on Engine::current(), and so it
// also outlives the log, which is destroyed before it.
struct RecordContext {
  eng::Engine engine;
  eng::CaptureLog log;
  FireBaseRemoteConfig* record = nullptr;

  RecordContext() {
    eng::Engine::current().device.reachability = eng::Reachability::NotReachable;  // no fetch
    record = &eng::Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  }
};

// No record exists in this engine, so the fallback passed in comes back (5 and 1), and a plain
// text setting reads as empty.
TEST(NumberSettings, UnsetWithoutARecord) {
  eng::Engine engine;
  EXPECT_EQ(ads::decimalSetting("adDelay", &FireBaseRemoteConfig::adDelay, 5), 5);
  EXPECT_EQ(ads::integerSetting("WinLose", &FireBaseRemoteConfig::WinLose, 1), 1);
  EXPECT_EQ(ads::setting(&FireBaseRemoteConfig::interNetwork), "");
}

// The log line is limited per text, not per setting: reading "three" twice gives one line, and
// changing the value to "four" gives another. The closing "-1" shows that a negative number counts
// as set and doesn't fall back to 5.
TEST(NumberSettings, TextThatIsNotANumberReadsAsUnsetAndIsNamedOnce) {
  RecordContext c;
  c.record->WinLose = "3";
  EXPECT_EQ(ads::integerSetting("WinLose", &FireBaseRemoteConfig::WinLose, 1), 3);
  c.record->WinLose = "three";
  EXPECT_EQ(ads::integerSetting("WinLose", &FireBaseRemoteConfig::WinLose, 1), 1);
  EXPECT_EQ(ads::integerSetting("WinLose", &FireBaseRemoteConfig::WinLose, 1), 1);
  EXPECT_EQ(c.log.sink->count("Remote setting WinLose is not a number (\"three\"): read as unset"), 1);
  c.record->WinLose = "four";
  EXPECT_EQ(ads::integerSetting("WinLose", &FireBaseRemoteConfig::WinLose, 1), 1);
  EXPECT_EQ(c.log.sink->count("Remote setting WinLose is not a number (\"four\")"), 1);
  c.record->adDelay = "-1";
  EXPECT_EQ(ads::decimalSetting("adDelay", &FireBaseRemoteConfig::adDelay, 5), -1);
}

TEST(NumberSettings, AHugeTextIsNamedByItsStartAndLength) {
  RecordContext c;
  // The final "x" makes this not a number; with the 10240 nines it gives the 10241 characters
  // named in the log line, of which only the first 40 are quoted.
  c.record->levelWiseOpenAd = std::string(10240, '9') + "x";
  EXPECT_EQ(ads::integerSetting("levelWiseOpenAd", &FireBaseRemoteConfig::levelWiseOpenAd, 0), 0);
  const std::string line = "Remote setting levelWiseOpenAd is not a number (\"" + std::string(40, '9') +
                           "...\" (10241 characters)): read as unset";
  EXPECT_EQ(c.log.sink->count(line), 1);
  // The expected line is about 130 characters long, so a limit of 200 leaves room for it but
  // catches any line that quotes the setting in full.
  for (const auto& l : c.log.sink->lines()) EXPECT_LT(l.text.size(), 200u) << "no line carries the whole text";
}

}  // namespace
