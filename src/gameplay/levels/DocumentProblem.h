// What is wrong with an authored document, said so an author can find it: the file, the JSON
// pointer of the offending value ("/root/children/2/components/0/fields/speed") and why.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNesting.h"

namespace levels {

struct Problem {
  std::string file;
  std::string path;  // a JSON pointer; "" is the whole document
  std::string reason;

  // "FILE: PATH: REASON", with "/" standing for the whole document.
  std::string text() const;
};

using Problems = std::vector<Problem>;

// Documents nest objects and arrays at most this deep; deeper ones are refused before they are
// parsed, so nothing that walks a document recursively can run out of stack.
constexpr int kMaxNesting = eng::kMaxJsonNesting;

// The document at `file`, shared and never copied, or null with the reason added to `problems`:
// a file that cannot be read, nesting deeper than kMaxNesting, or JSON that does not parse or
// holds a number beyond the double range, with the line and column where known. With
// `reportAgain` false, a broken file already reported (and unchanged since) adds no problem
// again: a prefab shared by many levels is reported once.
std::shared_ptr<const nlohmann::json> readJsonFile(const std::string& file, Problems& problems,
                                                   bool reportAgain = true);

// The JSON pointer of `key` below `parent`, escaped as pointers require.
std::string childPath(const std::string& parent, std::string_view key);
std::string childPath(const std::string& parent, size_t index);

}  // namespace levels
