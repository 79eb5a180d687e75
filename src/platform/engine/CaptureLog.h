// Captures log lines for as long as it lives (tests, the script runner).
#pragma once

#include <memory>

#include "platform/engine/Log.h"

namespace eng {

struct CaptureLog {
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
  CaptureLog() { Log::addSink(sink); }
  ~CaptureLog() { Log::removeSink(sink); }
  CaptureLog(const CaptureLog&) = delete;
  CaptureLog& operator=(const CaptureLog&) = delete;
};

}  // namespace eng
