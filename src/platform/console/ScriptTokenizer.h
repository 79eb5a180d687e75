// Splits one script line into tokens: words separated by blanks, double-quoted strings with
// \" and \\, and a `#` at the start of a word that comments out the rest of the line.
#pragma once

#include <string_view>
#include <vector>

#include "platform/console/ScriptToken.h"

namespace eng {

// Throws ScriptInputError for an unterminated string, an unknown escape, or a quote that
// touches a word.
std::vector<ScriptToken> tokenizeScriptLine(std::string_view line);

}  // namespace eng
