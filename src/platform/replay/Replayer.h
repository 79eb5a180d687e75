// Plays a record back on the current engine: the record's inputs arrive as they did, its
// frames run with their recorded lengths and dates, and the state digest is compared at every
// checkpoint and at the end. The engine must be fresh and the preference store must hold the
// record's starting store (replayRecordFile sets both up in a temporary data directory).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/replay/RecordFormat.h"

namespace eng {

class Engine;

struct ReplayOutcome {
  int exitCode = 0;      // 0 the same play, 1 it differs, 2 the record cannot be replayed
  std::string message;   // why, for 1 and 2
  std::string digest;    // the replay's final digest
  uint64_t frames = 0;
};

// Runs one frame of the given length; false when the replay must stop (its window closed).
using ReplayFrame = std::function<bool(double realDt)>;

// Headless: the frames run as fast as they can. With `runFrame`, each frame runs through it.
ReplayOutcome replayRecord(const rec::Record& record, Engine& engine, const ReplayFrame& runFrame = {});

// Reads FILE, plays it from its starting store in a fresh temporary data directory (headless,
// or in a window at the recorded pace), prints the final digest to `out` and returns the exit
// code. Problems go to `err`.
int replayRecordFile(const std::string& path, std::ostream& out, std::ostream& err, bool window = false);

}  // namespace eng
