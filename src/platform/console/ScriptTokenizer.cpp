/*
 * Splits one line into words and double-quoted strings in a single pass, with i as the only
 * position. Bad quoting throws ScriptInputError with columns counted from 1, and no tokens are
 * returned.
 */
#include "platform/console/ScriptTokenizer.h"

namespace eng {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::vector<ScriptToken> tokenizeScriptLine(std::string_view line) {
  std::vector<ScriptToken> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    // Reached only at the start of a token: "a#b" stays one word, and a # inside a string is text.
    if (line[i] == '#') break;
    ScriptToken token;
    if (line[i] == '"') {
      token.quoted = true;
      const size_t start = i++;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash ending the line leaves closed false, so it is reported as an unterminated
          // string.
          if (i == line.size()) break;
          char e = line[i++];
          if (e != '"' && e != '\\')
            throw ScriptInputError{std::string("unknown escape \\") + e + " in a string (only \\\" and \\\\)"};
          c = e;
        }
        token.text += c;
      }
      if (!closed) throw ScriptInputError{"unterminated string starting at column " + std::to_string(start + 1)};
      // For "a"b the b at index 3 is reported as column 4.
      if (i < line.size() && !isBlank(line[i]))
        throw ScriptInputError{"a closing quote must be followed by a blank (column " + std::to_string(i + 1) + ")"};
    } else {
      while (i < line.size() && !isBlank(line[i])) {
        if (line[i] == '"')
          throw ScriptInputError{"a quote inside a word (column " + std::to_string(i + 1) +
                                 "); put a blank before the string"};
        token.text += line[i++];
      }
    }
    // An empty string "" still makes a token, with empty text and quoted set.
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace eng
