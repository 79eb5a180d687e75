// Documents at the edges of JSON: numbers beyond the double range, nesting beyond the limit,
// keys given twice, and a broken prefab shared by many documents. Each is a reported problem
// with its file, never an exception or a crash.
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "gameplay/levels/DocumentProblem.h"
#include "gameplay/levels/SceneDocument.h"
#include "platform/engine/Engine.h"

namespace {

using level_test::write;

// Feeds awkward JSON to the document reader and checks the problems it reports and what it keeps
// between reads. The table rows give a text with the path and reason expected for it, and one test
// runs them all. The later tests cover the exact nesting limit, a broken prefab used by several
// documents, and a file rewritten between two reads. Each writes its files first and reads them by
// the path that write() returns.
struct Refused {
  const char* what;
  const char* json;  // with NEST standing for a deep nesting made by the test
  const char* path;
  const char* reason;
};

// GoogleTest finds this through the namespace of Refused, so the two must stay together. It names
// a failing row by its description.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.what; }

// Gives nested(3) as [[[]]], so the depth equals the column of the innermost opening bracket. The
// first one past a limit of 64 is at column 65, as the table expects.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A path is given where the fault belongs to a key, with array elements counted from 0: /a/2/k is
// in the third element of a. Overflow and nesting are reported with an empty path. The reason
// needs to match only in part.
const Refused kRefused[] = {
    {"number beyond the double range", R"({"root": {"name": "A", "position": [1e400, 0, 0]}})", "",
     "number overflow"},
    {"negative number beyond the double range", R"({"LevelsTimes": [-1e999]})", "", "number overflow"},
    {"nesting of 100000", "NEST", "", "nested deeper than 64 objects and arrays at line 1 column 65"},
    {"key given twice", R"({"root": {"name": "A", "children": [{"name": "B", "tag": "Env", "tag": "Player"}]}})",
     "/root/children/0/tag", "given twice"},
    {"key given twice at the top", R"({"root": {"name": "A"}, "root": {"name": "B"}})", "/root", "given twice"},
    {"key given twice in a nested array element", R"({"a": [1, [2, {"x": 1}], {"k": 1, "k": 2}]})", "/a/2/k",
     "given twice"},
};

class RefusedDocuments : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedDocuments, AreProblemsOfTheirFile) {
  const Refused& r = GetParam();
  // The deep text is 200000 characters long, so the table holds a marker and the text is built
  // here.
  const std::string text = std::string(r.json) == "NEST" ? nested(100000) : r.json;
  const std::string file = write("doc.json", text);
  levels::Problems problems;
  EXPECT_EQ(levels::readJsonFile(file, problems), nullptr);
  ASSERT_FALSE(problems.empty());
  std::string all;
  for (const auto& p : problems) all += p.text() + "\n";
  EXPECT_EQ(problems[0].file, file);
  EXPECT_EQ(problems[0].path, r.path) << all;
  EXPECT_NE(problems[0].reason.find(r.reason), std::string::npos) << all;
  // Asked again, unchanged: the same problem, from the cache.
  levels::Problems again;
  EXPECT_EQ(levels::readJsonFile(file, again), nullptr);
  ASSERT_EQ(again.size(), problems.size());
  EXPECT_EQ(again[0].reason, problems[0].reason);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedDocuments, ::testing::ValuesIn(kRefused));

TEST(DocumentLimits, NestingUpToTheLimitIsReadAndBracketsInStringsDoNotCount) {
  levels::Problems problems;
  // Exactly the limit is accepted and one level more, below, is refused, which pins the boundary
  // from both sides.
  EXPECT_NE(levels::readJsonFile(write("deep.json", nested(levels::kMaxNesting)), problems), nullptr);
  // The escaped quote in the middle does not end the string. A depth count that took it for the
  // end would see 200 opening braces and refuse a flat document.
  const std::string brackets = "{\"about\": \"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"}";
  EXPECT_NE(levels::readJsonFile(write("strings.json", brackets), problems), nullptr);
  EXPECT_TRUE(problems.empty()) << problems.front().text();
  EXPECT_EQ(levels::readJsonFile(write("over.json", nested(levels::kMaxNesting + 1)), problems), nullptr);
  EXPECT_EQ(problems.size(), 1u);
}

TEST(DocumentLimits, ABrokenPrefabIsReportedOnceForEveryDocumentThatUsesIt) {
  eng::Engine engine;
  // The doubled comma makes this invalid JSON, so the prefab fails to parse at all.
  const std::string prefab = write("crate.json", R"({"root": {"name": "Crate",, }})");
  const std::string dir = prefab.substr(0, prefab.rfind('/'));
  // Documents name a prefab without folder or extension. This cuts both from the written path, the
  // 5 being the length of ".json".
  const std::string name = prefab.substr(dir.size() + 1, prefab.size() - dir.size() - 1 - 5);
  const levels::Json level = levels::Json::parse(R"({"name": "L", "children": [{"prefab": ")" + name + R"("}]})");
  int prefabProblems = 0, useProblems = 0;
  for (int i = 0; i < 3; ++i) {
    const auto loaded = levels::buildObjects(level, "/root", "level" + std::to_string(i) + ".json", nullptr, dir);
    EXPECT_FALSE(loaded.ok());
    for (const auto& p : loaded.problems) {
      // Adds 1 when the comparison holds. The two counts separate problems filed under the prefab
      // from those filed under the document using it.
      prefabProblems += p.file == prefab;
      useProblems += p.path == "/root/children/0/prefab" && p.reason.find("not usable") != std::string::npos;
    }
  }
  EXPECT_EQ(prefabProblems, 1) << "the prefab's own problem once";
  EXPECT_EQ(useProblems, 3) << "each use still says which prefab it could not use";
}

}  // namespace

namespace {

// Documents are read once and kept; one rewritten since, even within the same second and at
// the same size, is read again.
TEST(DocumentCache, ARewrittenDocumentIsReadAgain) {
  const std::string file = write("doc.json", R"({"value": 1})");
  levels::Problems problems;
  auto first = levels::readJsonFile(file, problems);
  ASSERT_TRUE(first) << (problems.empty() ? "" : problems[0].text());
  EXPECT_EQ(first->at("value"), 1);
  // Compares the pointers, not the contents: an equal document parsed a second time would fail
  // here.
  EXPECT_EQ(levels::readJsonFile(file, problems), first) << "the same document, not parsed again";
  // Differs from the first text in one digit, so its length cannot give the change away.
  write("doc.json", R"({"value": 2})");
  auto second = levels::readJsonFile(file, problems);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->at("value"), 2);
  EXPECT_TRUE(problems.empty());
}

}  // namespace
