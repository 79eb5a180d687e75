// Records the run: from the moment it is made, every input that enters the game from outside
// is kept (in memory, a few bytes a frame), so that a record started from the console later
// still begins where the run began, from a state the starting store can rebuild. Writing to a
// file starts with --record or `record start` and ends at `record stop` or when the run ends;
// the file grows frame by frame, so a crash leaves everything up to it on disk.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/engine/RecordTap.h"
#include "platform/replay/RecordFormat.h"
#include "platform/replay/StateDigest.h"

namespace eng {

class Engine;

class Recorder : public RecordTap {
 public:
  explicit Recorder(Engine& engine);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  static Recorder* current();

  // Writes what the run has recorded so far to `path`, then goes on writing. False with the
  // reason when the file cannot be written or the run's early part is no longer held.
  bool start(const std::string& path, std::string* why);
  // Writes the final digest and closes the file. False when nothing is being written.
  bool stop(std::string* why);
  bool writing() const { return file_ != nullptr; }
  // The run begins again here, from the store now in use (the demo plays on a store of its
  // own): the record's start is taken anew, and a file being written starts over. False with
  // the reason once a frame has been recorded, since what it did can no longer be replayed.
  bool startOver(std::string* why);
  const std::string& path() const { return path_; }

  // Held in memory, at most, before a file is written; a longer run can be recorded only
  // from its start with --record.
  static constexpr size_t kMemoryCap = 64u << 20;

  void frameStarts(double realDt, int64_t wallMicros) override;
  void frameEnded() override;
  void touch(int kind, int id, std::optional<Vec2> position) override;
  void key(const std::string& name, bool down) override;
  void gamepad(const GamepadState& state) override;
  void focus(bool focused) override;
  void seed(uint32_t seed) override;
  void line(const std::string& text) override;
  void channel(const std::string& channel, const std::string& payload) override;

 private:
  void takeStart();
  void add(const rec::Event& e);
  void flush();
  rec::DeviceValues deviceNow() const;

  Engine& engine_;
  rec::Encoder encoder_;
  std::string held_;  // encoded bytes not in a file yet
  bool overflowed_ = false;
  bool finished_ = false;  // written and closed: the run records no more
  std::FILE* file_ = nullptr;
  std::string path_;
  StateDigest digest_;
  int64_t lastWall_ = 0;
  rec::DeviceValues lastDevice_;
  int64_t lastCheckpointSecond_ = 0;
  bool framed_ = false;  // a frame has been recorded
  RecordTap* previousTap_ = nullptr;
};

}  // namespace eng
