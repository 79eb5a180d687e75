// A quick reader for the documents as they are shipped: plain JSON read straight into the
// tree nlohmann would build, at a fraction of its parser's cost. It gives up on anything it
// does not read exactly as nlohmann does (escapes in \u form, a byte-order mark, numbers at
// the edges of their range) and on anything wrong (bad JSON, a key given twice, nesting too
// deep): the full reader then reads the text and says what is wrong, if anything.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace levels {

// The document `text` holds, or nothing when it is not plain JSON, has a key given twice in
// one object, or nests objects and arrays deeper than `maxNesting`.
std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxNesting);

}  // namespace levels
