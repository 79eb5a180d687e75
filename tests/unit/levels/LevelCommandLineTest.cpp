// The level options of the game binary: --check-levels over the shipped documents, and the
// demo that plays the first three levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ChildRun.h"
#include "TempDirs.h"

namespace {

using Result = ChildResult;

// Each call makes its own TempDir for --data-dir, held in a named local so that it lives until the
// command has returned. Extra options go last, after the data folder.
Result run(const std::string& args) {
  const test::TempDir data("levels");
  return runCommand(std::string(BUSLINE_BINARY) + " --data-dir " + data.path() + " " + args);
}

TEST(LevelCommandLine, CheckLevelsFindsNoProblemInTheShippedDocuments) {
  const Result r = run("--check-levels");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The count is pinned together with the exit code, so adding or removing a level document
  // changes this text and the 33 has to follow.
  EXPECT_NE(r.output.find("33 level documents checked: no problems"), std::string::npos) << r.output;
}

TEST(LevelCommandLine, TheDemoPlaysFromTheSplashAndBuysTheSecondBus) {
  const Result r = run("--demo");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Carried from one search to the next, so the lines must come in this order, with other output
  // free to stand between them.
  std::string::size_type at = 0;
  // The coins add up along the way: bus 1 costs nothing, two clears at 200 each bring 400, bus 2
  // takes all 400, and the clear of level 3 leaves 200.
  for (const char* line : {"demo: the main menu, 0 coins", "demo: bought bus 1; coins 0", "demo: bus 1 selected, classic mode, level 1",
                           "Current Levelgawefawg : 1", "demo: level 1 cleared", "Current Levelgawefawg : 2",
                           "demo: level 2 cleared", "demo: home, 400 coins", "demo: bought bus 2; coins 0",
                           "demo: bus 2 selected, classic mode, level 3", "current buss2", "Current Levelgawefawg : 3",
                           "demo: level 3 cleared in", "coins 200",
                           "demo: levels 1 to 3 cleared, the last with bus 2; level 4 is open"}) {
    at = r.output.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << " missing (in this order) from\n" << r.output;
    // Once a line is missing, at is npos and each later search would fail too, so stopping here
    // reports just the first gap.
    if (at == std::string::npos) break;
  }
}

// The demo's taps, the scene it opens and its own store all enter the record, so the record
// replays as the same play.
TEST(LevelCommandLine, ARecordOfTheDemoReplaysAsTheSamePlay) {
  const test::TempDir dir("demo-record");
  const Result played = run("--demo --record " + dir.file("demo.rec"));
  // Without a finished recording there is nothing to replay, so the test stops here.
  ASSERT_EQ(played.exitCode, 0) << played.output;
  // Goes to runCommand directly, not through run, so no --data-dir is given and the replay gets
  // only the record.
  const Result replayed = runCommand(std::string(BUSLINE_BINARY) + " --replay " + dir.file("demo.rec"));
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("replay: the same play"), std::string::npos) << replayed.output;
}

// Ads are on in the demo: with the shipped remote settings the level finishes and transitions
// put up interstitials and medium rectangles, which close by themselves, and the demo counts them.
TEST(LevelCommandLine, TheDemoCountsTheAdsItShowed) {
  const Result r = run("--demo");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string marker = "demo: ads shown: banner ";
  const size_t at = r.output.find(marker);
  ASSERT_NE(at, std::string::npos) << r.output;
  // Cuts out the one line of counts. If the output ends without a newline, find gives npos and
  // substr takes everything up to the end.
  const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
  // No real count is -1, so a number that was not read can't pass for a zero.
  int banner = -1, rectangle = -1, interstitial = -1, appOpen = -1, rewarded = -1;
  // sscanf returns how many numbers it converted. Five means that the wording between the counts
  // matched as well, since it stops at the first text that differs.
  ASSERT_EQ(std::sscanf(line.c_str(), "demo: ads shown: banner %d, medium rectangle %d, interstitial %d, app-open %d, rewarded %d",
                        &banner, &rectangle, &interstitial, &appOpen, &rewarded),
            5)
      << line;
  EXPECT_GE(interstitial, 1) << line;
  EXPECT_GE(rectangle, 1) << line;
  EXPECT_EQ(rewarded, 0) << "nobody asked for a video: " << line;
  EXPECT_NE(r.output.find("Interstitial ad full screen content closed."), std::string::npos) << "closed by itself";
}

// A copy of the shipped assets with one document changed by `edit`, for --assets.
class AssetsCopy {
 public:
  // The copy is recursive and throws if it fails, so a test never goes on with half a folder.
  // Changes are made under dir() alone.
  AssetsCopy() { std::filesystem::copy(BUSLINE_ASSETS_DIR, dir(), std::filesystem::copy_options::recursive); }
  std::string dir() const { return dir_.file("assets"); }
  // Reads the whole document, lets change alter it in memory and writes it back. The input stream
  // is a temporary that closes at the end of the parse statement, before the output stream empties
  // the same file. The result is valid JSON again, so broken text has to go through write.
  void edit(const std::string& relative, const std::function<void(nlohmann::json&)>& change) const {
    const std::string file = dir() + "/" + relative;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    change(doc);
    std::ofstream(file) << doc.dump(1);
  }
  // Replaces the whole file with the text as given, with no JSON check, which lets a test plant a
  // document that does not parse.
  void write(const std::string& relative, const std::string& text) const { std::ofstream(dir() + "/" + relative) << text; }

 private:
  // Initialised before the constructor's body runs, which already needs dir() as the target of its
  // copy.
  test::TempDir dir_{"assets"};
};

// Moves on by one character after each match, so overlapping matches count: "aa" is found twice in
// "aaa".
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(LevelCommandLine, AnAssetsFolderOfOnesOwnIsCheckedAndPlayed) {
  const AssetsCopy copy;
  // The untouched copy has to pass first, so that the failure below can only come from the
  // document overwritten in between.
  const Result fine = run("--assets " + copy.dir() + " --check-levels");
  EXPECT_EQ(fine.exitCode, 0) << fine.output;
  EXPECT_NE(fine.output.find("no problems"), std::string::npos) << fine.output;

  // The copy, not the built-in folder, is what is read.
  copy.write("levels/level05.json", "{");
  const Result broken = run("--assets " + copy.dir() + " --check-levels");
  EXPECT_EQ(broken.exitCode, 1) << broken.output;
  // The pointer is just "/" because a text that does not parse has no tree to point into.
  EXPECT_NE(broken.output.find(copy.dir() + "/levels/level05.json: /: not valid JSON"), std::string::npos) << broken.output;

  const Result missing = run("--assets /nonexistent/assets --check-levels");
  // Exit code 2 marks a folder that can't be used at all, as against 1 for documents with
  // problems.
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_NE(missing.output.find("--assets /nonexistent/assets: no such folder"), std::string::npos) << missing.output;
}

// Documents that used to pass the checker and misbehave in play.
TEST(LevelCommandLine, TheCheckerRefusesWhatWouldBreakALevel) {
  const AssetsCopy copy;
  // Both heights are changed before the single run below, so the checker must go on after its
  // first problem and also reach buses.json.
  copy.edit("levels/level02.json", [](nlohmann::json& d) {
    d["root"]["children"][0]["children"][0]["position"][1] = 5;  // Stop1 raised 5 m
    d["spawnPoint"]["position"][1] = -4;
  });
  // 1e39 is an ordinary double, so the file still parses. It is beyond the largest float, about
  // 3.4e38, and is refused when the field is checked.
  copy.edit("buses.json", [](nlohmann::json& d) { d["buses"][0]["tuning"]["drag"] = 1e39; });
  const Result r = run("--assets " + copy.dir() + " --check-levels");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::string level02 = copy.dir() + "/levels/level02.json: ";
  EXPECT_NE(r.output.find(level02 + "/root/children/0/children/0: the stop is 5.000000 m off the road"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find(level02 + "/spawnPoint: the spawn point is -4.000000 m off the road"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(copy.dir() + "/buses.json: /buses/0/tuning/drag: expected a number within the float range"),
            std::string::npos)
      << r.output;

  // A brake zone without a usable trigger would be dropped by the world and never fire.
  const AssetsCopy flat;
  // Picks the collider by its class, not its place in the list, and makes it flat in x only.
  flat.edit("prefabs/brake_zone.json", [](nlohmann::json& d) {
    for (auto& c : d["root"]["components"])
      if (c["class"] == "BoxCollider") c["fields"]["size"] = {0, 2, 6};
  });
  const Result zones = run("--assets " + flat.dir() + " --check-levels");
  EXPECT_EQ(zones.exitCode, 1) << zones.output;
  // The problem is reported at the place in the level that uses the prefab, with the object's path
  // in the scene, not in the prefab's own file.
  EXPECT_NE(zones.output.find(flat.dir() + "/levels/level01.json: /root/children/1/children/0: BoxCollider on "
                                           "/LevelTemplates/Level01/BrakeZones/BrakeZone1: size (0 2 6) must be positive"),
            std::string::npos)
      << zones.output;
}

TEST(LevelCommandLine, ABrokenPrefabIsReportedOnceAndEveryLevelUsingItIsRefused) {
  const AssetsCopy copy;
  // Written as text because edit could not produce it: 1e400 fits no double, so the parser itself
  // refuses the number.
  copy.write("prefabs/crash_barrier.json", R"({"root": {"name": "Barrier", "position": [0, 1e400, 0]}})");
  const Result r = run("--assets " + copy.dir() + " --check-levels");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(count(r.output, copy.dir() + "/prefabs/crash_barrier.json: /: not usable JSON: number overflow"), 1u) << r.output;
  // The prefab's own fault appears once, while this message comes back for the places that use it,
  // so more than one is expected.
  EXPECT_GT(count(r.output, "prefab 'crash_barrier' is not usable"), 1u) << r.output;
}

}  // namespace
