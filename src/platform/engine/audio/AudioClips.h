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
  static std::optional<double> length(const std::string& name) {
    // Every playing source asks every frame; headless runs usually define none.
    if (defined_ == 0) return std::nullopt;
    return lookUp(name);
  }
  static void clear();

 private:
  static std::optional<double> lookUp(const std::string& name);
  static inline size_t defined_ = 0;  // clips of known length
};

}  // namespace eng
