// What is wrong with an authored document, said so an author can find it: the file, the JSON
// pointer of the offending value ("/root/children/2/components/0/fields/speed") and why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levels {

struct Problem {
  std::string file;
  std::string path;  // a JSON pointer; "" is the whole document
  std::string reason;

  // "FILE: PATH: REASON", with "/" standing for the whole document.
  std::string text() const;
};

using Problems = std::vector<Problem>;

// The document at `file`, or nothing with the reason added to `problems` (a file that cannot be
// read, or JSON that does not parse, with the line and column of the first error).
std::optional<nlohmann::json> readJsonFile(const std::string& file, Problems& problems);

// The JSON pointer of `key` below `parent`, escaped as pointers require.
std::string childPath(const std::string& parent, const std::string& key);
std::string childPath(const std::string& parent, size_t index);

}  // namespace levels
