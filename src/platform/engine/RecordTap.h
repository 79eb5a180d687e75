// The seam through which everything that enters the game from outside passes on its way in,
// so that a play can be recorded and replayed bit for bit: frame lengths and the wall clock,
// input events, app focus, seeds, console lines, and the channels other layers add (held car
// inputs, SDK and remote-settings answers). Only what arrives between frames is taken: what
// game code does inside a frame follows from it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Input.h"

namespace eng {

class RecordTap {
 public:
  virtual ~RecordTap() = default;
  virtual void frameStarts(double realDt, int64_t wallMicros) = 0;
  virtual void frameEnded() = 0;
  virtual void touch(int kind, int id, std::optional<Vec2> position) = 0;  // kind: 0 begin, 1 move, 2 end
  virtual void key(const std::string& name, bool down) = 0;
  virtual void gamepad(const GamepadState& state) = 0;
  virtual void focus(bool focused) = 0;
  virtual void seed(uint32_t seed) = 0;
  virtual void line(const std::string& text) = 0;
  // A layer's own input, replayed by the handler registered for `channel`.
  virtual void channel(const std::string& channel, const std::string& payload) = 0;
};

// The tap that records this run, or null.
RecordTap* recordTap();
void setRecordTap(RecordTap* tap);
// The tap, when what is arriving now should be recorded: a tap is set and no frame is running.
RecordTap* recordingTap();

// While a record is replayed, outside sources (the window's input, the system clock, network
// answers) are ignored: the record says what they said. The replayer feeds inside a FeedScope.
bool replaying();
void setReplaying(bool on);
class ReplayFeedScope {
 public:
  ReplayFeedScope();
  ~ReplayFeedScope();
  ReplayFeedScope(const ReplayFeedScope&) = delete;
  ReplayFeedScope& operator=(const ReplayFeedScope&) = delete;
  static bool active();
};
// True when an input from outside must be dropped: replaying and not fed by the record.
inline bool outsideInputMuted() { return replaying() && !ReplayFeedScope::active(); }

// Channels: a layer that records its own inputs registers how to apply one again.
using ReplayChannelHandler = std::function<void(const std::string& payload)>;
void registerReplayChannel(const std::string& channel, ReplayChannelHandler handler);
// False when nobody registered the channel.
bool applyReplayChannel(const std::string& channel, const std::string& payload);

}  // namespace eng
