// The level options of the game binary: --check-levels over the shipped documents, and the
// demo that plays the first three levels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Result {
  int exitCode;
  std::string output;
};

Result run(const std::string& args) {
  char dir[] = "/tmp/busline-levels-XXXXXX";
  const std::string data = mkdtemp(dir);
  const std::string cmd = std::string(BUSLINE_BINARY) + " --data-dir " + data + " " + args + " 2>&1";
  Result r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::system(("rm -rf " + data).c_str());
  return r;
}

TEST(LevelCommandLine, CheckLevelsFindsNoProblemInTheShippedDocuments) {
  const Result r = run("--check-levels");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("33 level documents checked: no problems"), std::string::npos) << r.output;
}

TEST(LevelCommandLine, TheDemoPlaysLevelsOneToThree) {
  const Result r = run("--demo");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"demo: level 1 cleared", "Current Levelgawefawg : 2", "demo: level 2 cleared",
                           "Current Levelgawefawg : 3", "demo: level 3 cleared in",
                           "demo: levels 1 to 3 cleared; level 4 is open"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << " missing from\n" << r.output;
  EXPECT_NE(r.output.find("coins 600"), std::string::npos) << r.output;
}

}  // namespace
