// Files written by the level tests: each test gets names of its own, as ctest runs the cases
// side by side.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace level_test {

inline std::string write(const std::string& name, const std::string& text) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
  for (char& c : unique)
    if (c == '/') c = '_';
  const std::string file = ::testing::TempDir() + "/" + unique;
  std::ofstream(file) << text;
  return file;
}

}  // namespace level_test
