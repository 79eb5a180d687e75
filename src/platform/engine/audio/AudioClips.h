// The lengths of the sound clips, by name. The window registers each clip it loads; scene data
// may register lengths for headless runs. A clip of unknown length plays until it is stopped.
#pragma once

#include <optional>
#include <string>

namespace eng {

class AudioClips {
 public:
  // A length that is not positive is refused with a log line.
  static void define(const std::string& name, double seconds);
  static std::optional<double> length(const std::string& name);
  static void clear();
};

}  // namespace eng
