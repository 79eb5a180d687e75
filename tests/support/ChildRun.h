// Runs a command line through the shell and keeps what it printed (stdout and stderr).
#pragma once

#include <string>

struct ChildResult {
  int exitCode = -1;
  std::string output;
};

ChildResult runCommand(const std::string& commandLine);
