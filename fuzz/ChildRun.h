// Runs the game binary as a child with a wall-clock limit and sorts out how it ended: the
// outcomes a fuzz or soak run counts as findings (a crash, a sanitizer report, a hang) and the
// ones it does not (exit 0, 1 or 2 of the automation language).
#pragma once

#include <string>
#include <vector>

namespace harness {

enum class Ending { Exited, Sanitizer, Crashed, Hung };

struct ChildResult {
  Ending ending = Ending::Exited;
  int exitCode = -1;     // when Exited
  int signal = 0;        // when Crashed
  std::string output;    // stdout and stderr together
  double seconds = 0;
  // "asan", "ubsan", "crash (signal 11)", "hang (60 s)", or "" for an ordinary exit.
  std::string kind() const;
};

// Runs argv (argv[0] a path) with stdout and stderr captured, killing the child's whole process
// group once `limitSeconds` pass. Sanitized builds exit 81 (address, leaks) and 82 (undefined
// behaviour); their reports are recognised in the output as well.
// The child runs in `workDir` (when given), so what a script writes by a relative path stays
// there.
ChildResult runChild(const std::vector<std::string>& argv, double limitSeconds, const std::string& workDir = "");

// The line of a sanitizer report that says where it happened, for telling findings apart.
std::string reportSignature(const std::string& output);

}  // namespace harness
