/*
 * Holds the state that decides whether input coming from outside is recorded, replayed or ignored:
 * one tap pointer, a replay flag, a count of open feed scopes and a map of channel handlers. A
 * recorder is found through recordingTap, while a replayer feeds its channel entries through
 * applyReplayChannel.
 */
#include "platform/engine/RecordTap.h"

#include <map>

#include "platform/engine/Engine.h"

namespace eng {

namespace {
RecordTap* g_tap = nullptr;
bool g_replaying = false;
// A count instead of a flag, so closing an inner scope leaves an outer one active.
int g_feedDepth = 0;

std::map<std::string, ReplayChannelHandler>& handlers() {
  static std::map<std::string, ReplayChannelHandler> h;
  return h;
}
}  // namespace

RecordTap* recordTap() { return g_tap; }
void setRecordTap(RecordTap* tap) { g_tap = tap; }

RecordTap* recordingTap() {
  if (!g_tap) return nullptr;
  // With no engine there can be no frame either, so the tap is still handed out.
  if (Engine::exists() && Engine::current().insideFrame()) return nullptr;
  return g_tap;
}

bool replaying() { return g_replaying; }
void setReplaying(bool on) { g_replaying = on; }

ReplayFeedScope::ReplayFeedScope() { ++g_feedDepth; }
ReplayFeedScope::~ReplayFeedScope() { --g_feedDepth; }
bool ReplayFeedScope::active() { return g_feedDepth > 0; }

void registerReplayChannel(const std::string& channel, ReplayChannelHandler handler) {
  handlers()[channel] = std::move(handler);
}

bool applyReplayChannel(const std::string& channel, const std::string& payload) {
  auto it = handlers().find(channel);
  if (it == handlers().end()) return false;
  it->second(payload);
  return true;
}

}  // namespace eng
