// The log file beside the store: appended run after run, moved aside once it grows large.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDirs.h"
#include "platform/engine/Log.h"

using namespace eng;

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

void logOneRun(const std::string& path, const std::string& line, std::uintmax_t keepBytes) {
  FileSink sink(path, keepBytes);
  ASSERT_TRUE(sink.ok());
  sink.write({LogLevel::Plain, line});
}

TEST(LogFileTest, RunsAppendUntilTheFileGrowsPastItsSizeThenItIsMovedAside) {
  test::TempDir dir("log");
  const std::string log = dir.file("busline.log"), previous = log + ".1";
  write(previous, "the oldest runs\n");
  logOneRun(log, "run one", 15);
  logOneRun(log, "run two", 15);
  EXPECT_EQ(read(log), "  run one\n  run two\n");
  EXPECT_EQ(read(previous), "the oldest runs\n");

  // 20 bytes now, past the 15 kept: the next run starts a new file.
  logOneRun(log, "run three", 15);
  EXPECT_EQ(read(log), "  run three\n");
  EXPECT_EQ(read(previous), "  run one\n  run two\n");
}

TEST(LogFileTest, ErrorAndEventLinesKeepTheirMarks) {
  test::TempDir dir("log");
  const std::string log = dir.file("busline.log");
  {
    FileSink sink(log);
    sink.write({LogLevel::Error, "broken"});
    sink.write({LogLevel::Event, "level start"});
  }
  EXPECT_EQ(read(log), "E broken\nV level start\n");
}

}  // namespace
