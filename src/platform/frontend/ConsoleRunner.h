// Runs the console's lines in the automation language, one session for the whole run so
// settings such as `fps` carry from line to line.
#pragma once

#include <memory>
#include <sstream>
#include <string>

namespace eng {

class ScriptSession;

class ConsoleRunner {
 public:
  ConsoleRunner();
  ~ConsoleRunner();

  struct Reply {
    std::string output;   // what print and echo wrote
    std::string failure;  // the failed expectation or script error; empty when the line held
  };
  // Between frames only: lines may load scenes and run frames.
  Reply run(const std::string& line);

 private:
  std::ostringstream out_;
  std::unique_ptr<ScriptSession> session_;
};

}  // namespace eng
