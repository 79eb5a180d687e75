/*
 * Keeps clip lengths in one table shared by the whole process, with a count beside it that lets
 * length() skip the lookup while the table is empty.
 */
#include "platform/engine/audio/AudioClips.h"

#include <cmath>
#include <map>

#include "platform/engine/Log.h"

namespace eng {

namespace {
std::map<std::string, double>& lengths() {
  static std::map<std::string, double> l;
  return l;
}
}  // namespace

void AudioClips::define(const std::string& name, double seconds) {
  // Written as !(seconds > 0) because NaN fails every comparison; this refuses it along with zero
  // and negatives.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::error("Audio clip '" + name + "': the length must be a positive number of seconds, got " + std::to_string(seconds));
    return;
  }
  lengths()[name] = seconds;
  // Taken from the table, not incremented: defining a name again replaces its length without
  // adding an entry.
  defined_ = lengths().size();
}

std::optional<double> AudioClips::lookUp(const std::string& name) {
  auto it = lengths().find(name);
  if (it == lengths().end()) return std::nullopt;
  return it->second;
}

void AudioClips::clear() {
  lengths().clear();
  defined_ = 0;
}

}  // namespace eng
