/*
 * Maps option names to setters that convert a value and write it straight into the caller's field,
 * so those fields must outlive the object. The constructor binds the common ones, callers may bind
 * more, and parse then runs the setters, checks the result and settles the paths.
 */
#include "Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace harness {

Options::Options(std::string program, CommonSettings& common) : common_(common), program_(std::move(program)) {
  path("--busline", common.busline);
  path("--assets", common.assets);
  path("--out", common.out);
  number("--jobs", common.jobs);
  number("--seed", common.seed);
  number("--timeout", common.timeout);
  number("--minutes", common.minutes);
}

void Options::path(const std::string& name, std::string& field) {
  setters_[name] = [&field](const std::string& v) { field = v; };
  paths_[name] = &field;
}

// Text that does not start with a number stores 0.
void Options::number(const std::string& name, long& field) {
  setters_[name] = [&field](const std::string& v) { field = std::atol(v.c_str()); };
}

void Options::number(const std::string& name, int& field) {
  setters_[name] = [&field](const std::string& v) { field = std::atoi(v.c_str()); };
}

void Options::number(const std::string& name, double& field) {
  setters_[name] = [&field](const std::string& v) { field = std::atof(v.c_str()); };
}

void Options::number(const std::string& name, unsigned long long& field) {
  setters_[name] = [&field](const std::string& v) { field = std::strtoull(v.c_str(), nullptr, 10); };
}

int Options::parse(int argc, char** argv, const std::function<bool()>& valid, const std::string& usage) {
  // Names sit at odd positions, each followed by its value. Fields set before an error keep their
  // new values.
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    const auto setter = setters_.find(name);
    if (setter == setters_.end()) {
      std::fprintf(stderr, "%s: unknown option %s\n", program_.c_str(), name.c_str());
      return 2;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s: %s needs a value\n", program_.c_str(), name.c_str());
      return 2;
    }
    setter->second(argv[i + 1]);
  }
  // --jobs 0 or a negative count becomes 1. `valid` runs after the setters, so it sees the parsed
  // values.
  common_.jobs = std::max(1, common_.jobs);
  if (common_.busline.empty() || common_.out.empty() || !valid()) {
    std::fprintf(stderr, "usage: %s %s\n", program_.c_str(), usage.c_str());
    return 2;
  }
  // An empty path stays empty, because that means "not given".
  for (auto& [name, field] : paths_)
    if (!field->empty()) *field = std::filesystem::absolute(*field).string();
  return -1;
}

}  // namespace harness
