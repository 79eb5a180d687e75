// Shared by the tween tests: log capture and readable vectors in failure messages.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace eng {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace eng

namespace tween_test {

// Captures every log line while alive.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<eng::CaptureSink>()) { eng::Log::addSink(sink_); }
  ~LogCapture() { eng::Log::removeSink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int errors() const {
    int n = 0;
    for (const auto& l : sink_->lines()) n += l.level == eng::LogLevel::Error;
    return n;
  }
  bool contains(const std::string& text) const { return sink_->contains(text); }
  std::string all() const {
    std::string s;
    for (const auto& l : sink_->lines()) s += l.text + "\n";
    return s;
  }

 private:
  std::shared_ptr<eng::CaptureSink> sink_;
};

}  // namespace tween_test
