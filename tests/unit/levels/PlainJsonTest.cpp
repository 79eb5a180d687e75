// The quick document reader builds exactly the tree nlohmann's parser builds, value types
// included, or gives the text up to the full reader.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "gameplay/levels/PlainJson.h"

namespace {

using Json = nlohmann::json;

// Equal values of equal types all the way down (nlohmann's == takes 1 and 1.0 as equal).
::testing::AssertionResult sameTree(const Json& a, const Json& b, const std::string& at = "") {
  // The kinds are compared first, and nlohmann keeps three for numbers: 1 is unsigned, -1 is
  // signed and 1.0 is a float. A reader that picks the wrong one fails here even if the value is
  // equal.
  if (a.type() != b.type()) return ::testing::AssertionFailure() << "type differs at '" << at << "'";
  if (a.is_object()) {
    // Needed before the loop, which watches the end of a alone and would run past the end of b if
    // b were smaller.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "size differs at '" << at << "'";
    // nlohmann's default object is sorted by key, so both iterators meet equal keys together, and
    // the order of keys in the text plays no part.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "keys differ at '" << at << "'";
      // Returns the first difference found, with the path built up on the way down, such as
      // /root/name.
      if (auto r = sameTree(*ia, *ib, at + "/" + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "size differs at '" << at << "'";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = sameTree(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    // Compares the bits, so 0.0 and -0.0 differ, as do two doubles one rounding step apart. With
    // == the sign of zero would go unnoticed.
    if (std::memcmp(&x, &y, sizeof x) != 0) return ::testing::AssertionFailure() << x << " vs " << y << " at '" << at << "'";
    return ::testing::AssertionSuccess();
  }
  // Strings, whole numbers, booleans and null are left, and for these == is exact once the types
  // agree.
  if (a != b) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump() << " at '" << at << "'";
  return ::testing::AssertionSuccess();
}

// nested(2) is "[[]]". Depth 64 is the deepest the tests expect to be read under a limit of 64,
// and 65 is left to the full reader.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(PlainJson, ReadsWhatNlohmannReadsTheSameWay) {
  // Many of these numbers sit on an edge. 18446744073709551615 is the largest unsigned 64-bit
  // value, and -0 is a whole number while -0.0 is a float. 9007199254740993.0 lies halfway between
  // two doubles and must round to the even one, 9007199254740992. The long decimal starting with
  // 1.0000000000000001 is such a tie too and must give exactly 1.
  const std::string texts[] = {
      R"({"about": "a bus", "root": {"name": "Bus1", "active": false, "tag": null}})",
      "  \n\t{ \"a\" : [ 1 , -2 , 3.5 , -0 , -0.0 , 0 , 1e3 , 2E-2 , 1.25e+2 ] }\r\n",
      R"([0, 18446744073709551615, -9223372036854775808, 9223372036854775807, 4.9e-324])",
      R"([0.1, 0.7, 1.1, 2.675, 3.4028235e38, 1.7976931348623157e308, 123456789012345678901234567890.5])",
      R"([9007199254740992.0, 9007199254740993.0, 9007199254740995e-3, 0.000000000000000000001, 1e22, 1e23, 3e-22])",
      R"([-3.545, 0.723, 123456.789e-3, 1.5e+300, 2.2250738585072014e-308, 5e-324, 0e400, -0.0e-5, 1.00000000000000011102230246251565404236316680908203125])",
      R"(["", "plain", "tab\tand\nnewline", "quote \" back \\ slash \/", "\b\f\r"])",
      "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x9A\x8C\", \"\xED\x9F\xBF\", \"\xF4\x8F\xBF\xBF\", \"\x7F\"]",
      R"({"": 1, "b": {}, "c": [], "d": [[[]]], "e": {"f": {"g": true}}})",
      "true",
      "\"only a string\"",
      "42",
      nested(64),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto quick = levels::readPlainJson(text, 64);
    // An empty result would mean falling back to the full reader, which is not enough for these
    // texts. It also must not be dereferenced below.
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(sameTree(*quick, Json::parse(text)));
  }
}

// Decimals of every length and scale, in one array: each must round to nlohmann's double.
TEST(PlainJson, RoundsEveryDecimalAsNlohmannDoes) {
  // The fixed seed gives the same 20000 numbers on each run, so a failure can be repeated.
  std::mt19937_64 random(15);
  std::string text = "[";
  for (int i = 0; i < 20000; ++i) {
    if (i) text += ", ";
    if (random() % 2) text += '-';
    // One to 12 digits before the point and 1 to 12 after it make up to 24 digits, more than the
    // 17 that identify a double, so correct rounding is put to the test.
    const int whole = static_cast<int>(random() % 12), fraction = 1 + static_cast<int>(random() % 12);
    // Zero may be the first digit only when it stands alone before the point, since JSON refuses
    // 01.5.
    text += std::to_string(whole == 0 ? random() % 10 : 1 + random() % 9);  // no leading zero
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    text += '.';
    for (int d = 0; d < fraction; ++d) text += static_cast<char>('0' + random() % 10);
    // About a third of the numbers get an exponent, from -30 to 29.
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
  }
  text += "]";
  const auto quick = levels::readPlainJson(text, 64);
  ASSERT_TRUE(quick.has_value());
  EXPECT_TRUE(sameTree(*quick, Json::parse(text)));
}

// A text the quick reader must turn down, whether or not it is valid JSON.
struct LeftOver {
  const char* what;
  std::string text;
  bool nlohmannReadsIt;  // the full reader takes it: the quick one only leaves it to it
};

TEST(PlainJson, LeavesAnythingElseToTheFullReader) {
  // The true rows are valid for nlohmann but need more care: a repeated key keeps its last value,
  // a whole number beyond 64 bits becomes a float, and 1e-400 becomes zero. The false rows are
  // refused by both readers.
  const LeftOver cases[] = {
      {"a \\u escape", R"(["\u00e9"])", true},
      {"a byte-order mark", "\xEF\xBB\xBF{}", true},
      {"a whole number beyond 64 bits", "[18446744073709551616]", true},
      {"a negative whole number beyond 64 bits", "[-9223372036854775809]", true},
      {"a number below the double range", "[1e-400]", true},
      {"a number beyond the double range", "[1e400]", false},
      {"a key given twice", R"({"a": 1, "a": 2})", true},
      {"nesting beyond the limit", nested(65), true},
      {"nothing at all", "", false},
      {"only spaces", "   ", false},
      {"a trailing comma", "[1, 2,]", false},
      {"a leading zero", "[01]", false},
      {"a bare fraction", "[.5]", false},
      {"an empty exponent", "[1e]", false},
      {"a plus sign", "[+1]", false},
      {"a control character in a string", "[\"a\x01\"]", false},
      {"a broken UTF-8 sequence", "[\"\xC3\"]", false},
      {"an overlong UTF-8 sequence", "[\"\xC0\xAF\"]", false},
      {"a UTF-16 surrogate in UTF-8", "[\"\xED\xA0\x80\"]", false},
      {"an unknown escape", R"(["\q"])", false},
      {"an unclosed string", R"(["abc)", false},
      {"an unclosed object", R"({"a": 1)", false},
      {"a missing colon", R"({"a" 1})", false},
      {"a key that is not a string", "{a: 1}", false},
      {"text after the document", "{} x", false},
      {"two documents", "{} {}", false},
      {"a misspelt literal", "[tru]", false},
      {"not a number", "[NaN]", false},
      {"a comment", "[1] // one", false},
  };
  for (const LeftOver& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(levels::readPlainJson(c.text, 64).has_value());
    // Holds the table itself to nlohmann's verdict. accept answers with a bool and does not throw
    // on bad text.
    EXPECT_EQ(Json::accept(c.text), c.nlohmannReadsIt);
  }
}

TEST(PlainJson, ReadsEveryShippedDocumentAsNlohmannDoes) {
  // A walk that met no documents would pass every check in the loop, so one known file has to turn
  // up.
  bool fleetRead = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(BUSLINE_ASSETS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    // Binary mode hands both readers the file's bytes with no newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto quick = levels::readPlainJson(text.str(), 64);
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(sameTree(*quick, Json::parse(text.str())));
    fleetRead = fleetRead || entry.path().filename() == "buses.json";
  }
  EXPECT_TRUE(fleetRead);
}

}  // namespace
