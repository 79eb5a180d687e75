/*
 * Passes each line to one long-lived script session that writes into out_, and returns the text
 * and any failure as a reply.
 */
#include "platform/frontend/ConsoleRunner.h"

#include "platform/console/ScriptRunner.h"

namespace eng {

ConsoleRunner::ConsoleRunner() : session_(std::make_unique<ScriptSession>("console", out_)) {}

ConsoleRunner::~ConsoleRunner() = default;

ConsoleRunner::Reply ConsoleRunner::run(const std::string& line) {
  const ScriptResult result = session_->run(line);
  Reply reply;
  reply.output = out_.str();
  // Emptied so that the next reply does not repeat this output.
  out_.str({});
  if (result.exitCode != 0) reply.failure = result.message;
  return reply;
}

}  // namespace eng
