// Numbers as scripts write them: decimal, an optional sign (`clock +3600`), nothing else
// on the token.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

std::optional<float> parseScriptNumber(std::string_view text);  // finite numbers only
std::optional<int> parseScriptInteger(std::string_view text);   // whole 32-bit numbers only

}  // namespace eng
