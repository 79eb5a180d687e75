// The command line of the harness programs: "--name value" pairs, each name bound to a field.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace harness {

// What both programs take: the game binary, the assets folder (the game's own when empty), the
// output folder, how many children run at once, the seed, a child's time limit and the wall time.
struct CommonSettings {
  std::string busline, assets, out;
  int jobs = 4;
  unsigned long long seed = 1;
  double timeout = 60;
  double minutes = 0;
};

class Options {
 public:
  // Knows the options of CommonSettings from the start.
  Options(std::string program, CommonSettings& common);

  // A path, made absolute once parsed: the children run in their own work folders.
  void path(const std::string& name, std::string& field);
  void number(const std::string& name, long& field);
  void number(const std::string& name, int& field);
  void number(const std::string& name, double& field);
  void number(const std::string& name, unsigned long long& field);

  // -1 when every option was known and had a value and `valid` holds; otherwise says why (or
  // prints `usage`) on stderr and returns the exit code, 2.
  int parse(int argc, char** argv, const std::function<bool()>& valid, const std::string& usage);

 private:
  CommonSettings& common_;

  std::string program_;
  std::map<std::string, std::function<void(const std::string&)>> setters_;
  std::map<std::string, std::string*> paths_;
};

}  // namespace harness
