// Record and replay in one process: a short drive on a test floor is recorded, replayed bit
// for bit, and replayed again with different tuning, which the first checkpoint catches.
// Also the file format's refusals: a truncated, damaged or foreign file names its fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Colliders.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/Replayer.h"
#include "scenes/CityBus.h"

namespace {

using ::testing::HasSubstr;

// The test floor's bus takes its engine from here, so a test can play a "different build".
float g_engineForce = 0;

const bool kSceneRegistered = [] {
  eng::SceneRegistry::add({-1, "replay-floor", [] {
                             eng::Object& floor = eng::Object::create("Floor");
                             floor.setPosition({0, -0.5f, 0});
                             floor.add<eng::BoxCollider>().size = {2000, 1, 2000};
                             eng::Object& bus = spawnCityBus("Bus", {0, 0.1f, 0}, 0);
                             if (g_engineForce > 0) bus.get<eng::CarController>()->settings.maxEngineForce = g_engineForce;
                           }});
  return true;
}();

std::string tempPath(const std::string& name) {
  // One file per process: the tests run in parallel, and other checkouts share the directory.
  return (std::filesystem::temp_directory_path() / ("busline-replay-test-" + name + "-" + std::to_string(getpid())))
      .string();
}

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Records the drive on a fresh engine and a fresh store; returns the record's bytes.
std::string recordDrive(const std::string& path) {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Coins", 120);
  eng::Engine engine;
  eng::Recorder recorder(engine);
  std::string why;
  EXPECT_TRUE(recorder.start(path, &why)) << why;
  std::ostringstream out;
  eng::ScriptSession s("drive", out);
  for (const char* line : {"scene replay-floor", "drive 1 0.3 0", "wait 2.5", "key Space press", "drive 0 0 1",
                           "wait 1", "drive-release", "pref-set Coins 150", "wait 0.5"}) {
    const eng::ScriptResult r = s.run(line);
    EXPECT_EQ(r.exitCode, 0) << r.message;
  }
  EXPECT_TRUE(recorder.stop(&why)) << why;
  return readAll(path);
}

eng::ReplayOutcome replay(const eng::rec::Record& record) {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  for (const auto& [key, value] : record.header.store)
    if (const int32_t* i = std::get_if<int32_t>(&value)) eng::prefs().setInt(key, *i);
  eng::Engine engine;
  return eng::replayRecord(record, engine);
}

class ReplayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    g_engineForce = 0;
    std::remove(path_.c_str());
    eng::setPrefs(nullptr);
  }
  std::string path_ = tempPath("drive");
};

TEST_F(ReplayTest, ADriveReplaysToTheSameDigest) {
  const std::string bytes = recordDrive(path_);
  std::string why;
  const auto record = eng::rec::decode(bytes, &why);
  ASSERT_TRUE(record) << why;
  EXPECT_THAT(record->digest, HasSubstr("pref Coins = 150"));
  EXPECT_THAT(record->digest, HasSubstr("bus position"));

  const eng::ReplayOutcome outcome = replay(*record);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_EQ(outcome.digest, record->digest);
  EXPECT_EQ(outcome.frames, 243u);  // the scene's frame, then 150 + 2 (the key press) + 60 + 30
}

TEST_F(ReplayTest, DifferentTuningIsCaughtAtTheFirstCheckpointAfterItShows) {
  const std::string bytes = recordDrive(path_);
  std::string why;
  const auto record = eng::rec::decode(bytes, &why);
  ASSERT_TRUE(record) << why;
  g_engineForce = 9000;  // the recorded bus had 5000 N; more pulls it ahead from the first second
  const eng::ReplayOutcome outcome = replay(*record);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_THAT(outcome.message, HasSubstr("(second 1 of the run)"));
}

TEST_F(ReplayTest, BrokenFilesAreRefusedWithTheirReason) {
  const std::string bytes = recordDrive(path_);
  std::string flipped = bytes;
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x10);
  std::string longer = bytes + "x";
  struct Case {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {bytes.substr(0, bytes.size() - 9), "truncated"},
      {bytes.substr(0, 40), "truncated"},
      {flipped, "damaged"},
      {longer, "damaged"},
      {"hello\n", "not a Busline record"},
      {"", "not a Busline record"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(eng::rec::decode(c.bytes, &why));
    EXPECT_THAT(why, HasSubstr(c.reason)) << "for " << c.bytes.size() << " bytes";
  }
}

TEST_F(ReplayTest, AFileThatCannotBeReadIsAnError) {
  std::ostringstream out, err;
  EXPECT_EQ(eng::replayRecordFile(tempPath("absent"), out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("cannot read the record"));
}

}  // namespace

// A run that changes its store before its first frame starts its record over from that store,
// in the file being written too; once a frame is recorded it can no longer.
TEST_F(ReplayTest, ARecordStartsOverFromANewStoreOnlyBeforeItsFirstFrame) {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Coins", 120);
  eng::Engine engine;
  eng::Recorder recorder(engine);
  std::string why;
  ASSERT_TRUE(recorder.start(path_, &why)) << why;
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Coins", 7);
  ASSERT_TRUE(recorder.startOver(&why)) << why;
  engine.runFrames(3, 1.0 / 60);
  EXPECT_FALSE(recorder.startOver(&why));
  EXPECT_THAT(why, HasSubstr("frames have already been recorded"));
  ASSERT_TRUE(recorder.stop(&why)) << why;

  const auto record = eng::rec::decode(readAll(path_), &why);
  ASSERT_TRUE(record) << why;
  ASSERT_EQ(record->header.store.size(), 1u);
  EXPECT_EQ(record->header.store[0].first, "Coins");
  EXPECT_EQ(std::get<int32_t>(record->header.store[0].second), 7);
  const eng::ReplayOutcome outcome = replay(*record);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_EQ(outcome.frames, 3u);
}
