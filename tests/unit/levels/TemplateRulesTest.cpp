// The rules a level template keeps beyond well-formed objects: each broken copy of a shipped
// template is refused with the JSON pointer of the offending part and the rule it breaks.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <functional>

#include "TestFiles.h"
#include "gameplay/levels/LevelTemplates.h"
#include "gameplay/levels/TownBuilder.h"
#include "gameplay/levels/Assets.h"
#include "platform/engine/Engine.h"

namespace {

using levels::Json;

// Reads the template from disk on each call, so one row's edits can't leak into another's. If the
// read fails, the expectation is recorded as a failure but the test goes on with an empty object
// instead of dereferencing a missing document.
Json shipped(int number) {
  levels::Problems problems;
  auto doc = levels::readJsonFile(levels::templateFile(number), problems);
  EXPECT_TRUE(doc);
  return doc ? *doc : Json::object();  // a copy the test may change
}

// Returns a reference into the caller's document, so swaps and erasures made through it change the
// level itself. It relies on the route being the first child of the root.
Json& stops(Json& level) { return level["root"]["children"][0]["children"]; }

using level_test::write;

// One row of the table. The path must match exactly, while the reason need only occur somewhere
// within the reported text.
struct BrokenTemplate {
  const char* what;
  int base;  // the shipped template it starts from
  std::function<void(Json&)> breakIt;
  const char* path;
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const BrokenTemplate& b, std::ostream* os) { *os << b.what; }

const BrokenTemplate kBroken[] = {
    {"drop before pick", 1, [](Json& l) { std::swap(stops(l)[0], stops(l)[1]); }, "/root/children/0/children/0",
     "a drop stop is the last of its route"},
    {"seven waiting", 1,
     [](Json& l) {
       Json& stop = stops(l)[0];
       // Adds five spots, i = 2 to 6, and the expected reason counts 7, one above the limit of 6.
       // Each spot is added both as a child and as a path in PersonsPosition, so the count is what
       // breaks and not a dangling reference.
       for (int i = 2; i < 7; ++i) {
         stop["children"].push_back({{"name", "Spot" + std::to_string(i)}, {"position", {4.5, 0, 2 * i}}});
         stop["components"][0]["fields"]["PersonsPosition"].push_back("Route/Stop1/Spot" + std::to_string(i));
       }
     },
     "/root/children/0/children/0", "1 to 6 passenger spots, this one 7"},
    {"too few drop spots", 3,
     [](Json& l) {
       Json& drop = stops(l)[2];
       // The child and its reference go together, again to keep the rest of the stop consistent: 3
       // spots are left for the 4 passengers on board.
       drop["children"].erase(drop["children"].begin());
       drop["components"][0]["fields"]["PersonsPosition"].erase(0);
     },
     "/root/children/0/children/2", "3 spots for 4 passengers on board"},
    {"no brake zones", 1, [](Json& l) { l["root"]["children"].erase(1); }, "/root/children/0/children/1",
     "no brake zone"},
    {"stop off the lane", 1, [](Json& l) { stops(l)[1]["position"][0] = 6.5; }, "/root/children/0/children/1",
     "not on a lane of the town"},
    {"spawn facing the wrong way", 1, [](Json& l) { l["spawnPoint"]["rotation"][1] = 180; }, "/spawnPoint",
     "the spawn point is not on a lane"},
    {"drop-only without filling the bus", 4, [](Json& l) { l["root"]["children"].erase(l["root"]["children"].size() - 1); },
     "/root/children/0", "needs one OnlyDrop"},
    {"filling a bus that picks up", 1,
     [](Json& l) { l["root"]["children"].push_back({{"name", "Fill"}, {"components", {{{"class", "OnlyDrop"}}}}}); },
     "/root/children/2", "only a drop-only route fills the bus"},
    {"two routes", 1,
     [](Json& l) { l["root"]["children"].push_back({{"name", "Other"}, {"components", {{{"class", "AllBusStop"}}}}}); },
     "/root", "exactly one route (an AllBusStop), found 2"},
    {"no spawn point", 1, [](Json& l) { l.erase("spawnPoint"); }, "", "missing required key 'spawnPoint'"},
};

class TemplateRules : public ::testing::TestWithParam<BrokenTemplate> {
 protected:
  // The town is read anew for each row. Its lane graph is what the stop and spawn point positions
  // are judged against.
  TemplateRules() : town(levels::readTown(levels::assetPath("town.json"))) {}
  eng::Engine engine;
  levels::Town town;
};

TEST_P(TemplateRules, RefuseABrokenTemplate) {
  const BrokenTemplate& b = GetParam();
  Json level = shipped(b.base);
  b.breakIt(level);
  const std::string file = write("level.json", level.dump(1));
  eng::Object& shelf = eng::Object::create("Shelf");
  // The shelf is switched off before the template is built below it, so nothing built there can be
  // active in the hierarchy.
  shelf.setActive(false);
  auto built = levels::buildTemplate(file, 1, shelf, nullptr, {8, &town.graph});
  EXPECT_EQ(built.root, nullptr);
  bool found = false;
  std::string all;
  for (const levels::Problem& p : built.problems) {
    // Path and reason must match within the same problem. Further problems are tolerated, because
    // one change may break several rules. An empty path, as in the row without a spawn point, is
    // the JSON pointer to the whole document.
    found = found || (p.path == b.path && p.reason.find(b.reason) != std::string::npos);
    all += p.text() + "\n";
  }
  EXPECT_TRUE(found) << b.what << ": wanted " << b.path << ": ..." << b.reason << "...; got\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Table, TemplateRules, ::testing::ValuesIn(kBroken));

// A table of the wrong length is refused as a whole: three entries give an empty result and a
// single problem on the array, not one for each missing level.
TEST(LevelTimes, TheTableHasAnEntryPerTimedLevel) {
  const std::string file = write("times.json", R"({"LevelsTimes": [0, 30, 40]})");
  levels::Problems problems;
  EXPECT_TRUE(levels::readLevelTimes(file, problems).empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, "/LevelsTimes");
  EXPECT_NE(problems[0].reason.find("expected 60 entries"), std::string::npos);
}

}  // namespace
