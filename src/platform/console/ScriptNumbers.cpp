/*
 * Converts a whole token to a number or gives nullopt, leaving the error message to the caller.
 */
#include "platform/console/ScriptNumbers.h"

#include <charconv>
#include <cmath>

namespace eng {

namespace {
// from_chars takes a minus sign but no plus sign.
std::string_view withoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" and a lone "+" keep their plus, so from_chars rejects them.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}
}  // namespace

std::optional<float> parseScriptNumber(std::string_view text) {
  text = withoutPlus(text);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" fails the end test; it also
  // accepts "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> parseScriptInteger(std::string_view text) {
  text = withoutPlus(text);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "3.5" stops at the dot, and 3000000000 sets ec as out of range.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace eng
