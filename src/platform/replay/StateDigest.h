// What a record checks at every second and at its end: the scene, the level, the driven bus's
// pose and velocity to the bit, every key of the preference store, the coins, and how many log
// lines the main loop's frames have written. Two runs that agree on it are taken to be the same play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Engine;

// Counts the log lines the main loop's frames write.
class LogLineCounter;

class StateDigest {
 public:
  StateDigest();
  ~StateDigest();
  StateDigest(const StateDigest&) = delete;
  StateDigest& operator=(const StateDigest&) = delete;

  std::string text(Engine& engine) const;
  static uint64_t hash(const std::string& text);

 private:
  std::shared_ptr<LogLineCounter> lines_;
};

}  // namespace eng
