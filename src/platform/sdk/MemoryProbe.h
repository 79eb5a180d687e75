// The memory-checker plug-in: how much memory this process uses, as the game's memory label
// shows it. On Linux the figure is the resident set size from /proc/self/statm.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class MemoryProbe {
 public:
  // Used memory in kilobytes; nothing when the figure cannot be read (no plug-in on this system).
  static std::optional<int64_t> getUsedMemorySize();

  // Resident kilobytes from the text of a statm file ("size resident shared ..." in pages).
  static std::optional<int64_t> residentKilobytes(const std::string& statm, long pageBytes);
};

}  // namespace eng
