// Splitting script lines into tokens, and the lines the tokeniser refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/ScriptTokenizer.h"

using namespace eng;

namespace {

// texts and quoted run in parallel: entry i of quoted tells whether entry i of texts was written
// in quotes, so a row needs both lists at the same length.
struct Split {
  std::string line;
  std::vector<std::string> texts;
  std::vector<bool> quoted;
};

class TokenizerSplits : public ::testing::TestWithParam<Split> {};

// Takes the tokens apart into two lists, so a wrong word and a wrong quote flag fail separately,
// each with the input line printed.
TEST_P(TokenizerSplits, GivesTheWordsAndStrings) {
  const Split& c = GetParam();
  std::vector<ScriptToken> tokens = tokenizeScriptLine(c.line);
  std::vector<std::string> texts;
  std::vector<bool> quoted;
  for (const auto& t : tokens) {
    texts.push_back(t.text);
    quoted.push_back(t.quoted);
  }
  EXPECT_EQ(texts, c.texts) << c.line;
  EXPECT_EQ(quoted, c.quoted) << c.line;
}

// A # opens a comment at the start of a word: "3 # then more" ends after 3, while "/A#1.x" stays
// one word and "a # b" in quotes is kept whole. Tab and carriage return count as blanks. A pair of
// empty quotes still gives a token, with empty text and the quoted flag set.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizerSplits,
    ::testing::Values(Split{"", {}, {}}, Split{"   \t  ", {}, {}}, Split{"# a comment", {}, {}},
                      Split{"frames 10", {"frames", "10"}, {false, false}},
                      Split{"  set  A.b\t3  \r", {"set", "A.b", "3"}, {false, false, false}},
                      Split{"frames 3 # then more", {"frames", "3"}, {false, false}},
                      Split{"set /A#1.x 2", {"set", "/A#1.x", "2"}, {false, false, false}},
                      Split{"echo \"a # b\"", {"echo", "a # b"}, {false, true}},
                      Split{R"(echo "say \"hi\" \\ there")", {"echo", R"(say "hi" \ there)"}, {false, true}},
                      Split{"pref-set-str K \"\"", {"pref-set-str", "K", ""}, {false, false, true}},
                      Split{"echo \"a\" \"b\"", {"echo", "a", "b"}, {false, true, true}}));

// reason is a piece of the expected message, not the whole of it.
struct Refused {
  std::string line;
  std::string reason;
};

class TokenizerRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(TokenizerRefuses, SaysWhy) {
  const Refused& c = GetParam();
  try {
    tokenizeScriptLine(c.line);
    // Reached only if the call above did not throw; an exception of another type passes the catch
    // below and fails the test too.
    FAIL() << "accepted: " << c.line;
  } catch (const ScriptInputError& e) {
    EXPECT_NE(e.why.find(c.reason), std::string::npos) << c.line << " -> " << e.why;
  }
}

// Columns count from 1: in echo "open the quote is character 6, after four letters and a blank,
// and in echo a"b" the first quote is character 7.
INSTANTIATE_TEST_SUITE_P(Lines, TokenizerRefuses,
                         ::testing::Values(Refused{"echo \"open", "unterminated string starting at column 6"},
                                           Refused{"echo \"ends in a backslash\\", "unterminated string"},
                                           Refused{"echo \"bad \\n escape\"", "unknown escape \\n"},
                                           Refused{"echo \"a\"b", "closing quote must be followed by a blank"},
                                           Refused{"echo a\"b\"", "a quote inside a word (column 7)"}));

}  // namespace
