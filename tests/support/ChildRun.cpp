/*
 * Runs the command through popen and reads its output to the end before pclose collects the exit
 * status.
 */
#include "ChildRun.h"

#include <sys/wait.h>

#include <cstdio>

ChildResult runCommand(const std::string& commandLine) {
  ChildResult r;
  const std::string cmd = commandLine + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int status = pclose(p);
  // -1 means the command did not exit normally; a failed popen leaves the same value, with empty
  // output.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
