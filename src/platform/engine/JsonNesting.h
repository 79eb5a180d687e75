// Documents nest objects and arrays at most kMaxJsonNesting deep: deeper ones are refused
// before they are parsed, so nothing that walks or copies a parsed document recursively can
// run out of stack.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

constexpr int kMaxJsonNesting = 64;

// The byte offset (1-based) where objects and arrays first nest deeper than `limit`, if they
// do. Brackets inside strings do not count.
std::optional<size_t> jsonNestedDeeperThan(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace eng
