// Reads a remote-config document: a JSON object whose values are text. A number keeps its
// JSON text ("12.5" stays "12.5"); any other value is left out and named in `skipped`.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

struct RemoteConfigDocument {
  std::vector<std::pair<std::string, std::string>> values;  // in document order
  std::vector<std::string> skipped;                         // keys whose value is not text or a number
  std::string error;                                        // why the document is refused; empty when read
};

RemoteConfigDocument readRemoteConfigDocument(std::string_view text);

}  // namespace sdk
