/*
 * Turns the tap's callbacks into events, encodes each at once and appends the bytes to held_,
 * which keeps them in memory until a file is open. A file opened late gets the whole backlog in
 * its first flush; after that frameEnded() empties held_ into it frame by frame. stop() adds the
 * final digest, closes the file and sets finished_, which bars another record in the same run. The
 * engine is kept by reference and read for device values and digests, so it must outlive the
 * recorder.
 */
#include "platform/replay/Recorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/WallClock.h"
#include "platform/sdk/CrashReporter.h"

namespace eng {

namespace {
Recorder* g_current = nullptr;
}

Recorder* Recorder::current() { return g_current; }

Recorder::Recorder(Engine& engine) : engine_(engine) {
  // The header must be the first bytes encoded, so the start is taken before the tap is set and
  // events can come in.
  takeStart();
  previousTap_ = recordTap();
  setRecordTap(this);
  g_current = this;
}

void Recorder::takeStart() {
  rec::Header h;
  h.build = engine_.app.version;
  h.wallStartMicros = WallClock::sampledMicros();
  h.seeds = Random::sequenceState();
  h.device = deviceNow();
  h.store = prefs().entries();
  // A new encoder drops the running checksum and the last frame length, so a start taken again is
  // encoded as if nothing had come before it.
  encoder_ = rec::Encoder();
  encoder_.header(h);
  lastWall_ = h.wallStartMicros;
  lastDevice_ = h.device;
  held_ = encoder_.take();
}

Recorder::~Recorder() {
  if (writing()) {
    std::string why;
    if (!stop(&why)) Log::error("Record: " + why);
  }
  setRecordTap(previousTap_);
  if (g_current == this) g_current = nullptr;
}

rec::DeviceValues Recorder::deviceNow() const {
  const DeviceState& d = engine_.device;
  return {d.screenWidth,   d.screenHeight, d.dpi, static_cast<int32_t>(d.reachability), d.systemMemoryMB,
          engine_.app.developerKeys};
}

bool Recorder::start(const std::string& path, std::string* why) {
  if (writing()) {
    *why = "a record is already being written to " + path_;
    return false;
  }
  if (finished_) {
    *why = "this run's record was already written to " + path_ + "; a new record needs a new run";
    return false;
  }
  if (overflowed_) {
    *why = "this run is too long to record from its start; start the game with --record FILE";
    return false;
  }
  // Mode "wb" empties a file that already exists, so the refusals come first and leave it as it
  // was.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    *why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  file_ = f;
  path_ = path;
  std::error_code ec;
  CrashReporter::setRecord(std::filesystem::absolute(path, ec).string());
  flush();
  return true;
}

bool Recorder::startOver(std::string* why) {
  if (finished_) {
    *why = "this run's record was already written to " + path_;
    return false;
  }
  if (framed_) {
    *why = "frames have already been recorded";
    return false;
  }
  takeStart();
  if (file_) {
    // Rewinding first writes out what stdio still buffers, and the truncation then removes it; in
    // the other order the old bytes would land in the emptied file.
    std::rewind(file_);
    if (ftruncate(fileno(file_), 0) != 0) {
      *why = "cannot write " + path_ + " again: " + std::strerror(errno);
      return false;
    }
    flush();
  }
  return true;
}

bool Recorder::stop(std::string* why) {
  if (!writing()) {
    *why = "no record is being written";
    return false;
  }
  encoder_.end(digest_.text(engine_));
  held_ += encoder_.take();
  flush();
  // flush() only logs a failed fwrite, but the stream keeps its error flag, so ferror also reports
  // a write that failed frames ago.
  const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  finished_ = true;
  CrashReporter::setRecord("none");
  if (!ok || !closed) {
    *why = "writing " + path_ + " failed: " + std::strerror(errno);
    return false;
  }
  // The run goes on without a record: what follows has no start to replay from.
  setRecordTap(previousTap_);
  return true;
}

void Recorder::flush() {
  if (!file_ || held_.empty()) return;
  if (std::fwrite(held_.data(), 1, held_.size(), file_) != held_.size())
    Log::error("Record: writing " + path_ + " failed: " + std::strerror(errno));
  held_.clear();
}

void Recorder::add(const rec::Event& e) {
  if (overflowed_) return;
  encoder_.event(e);
  held_ += encoder_.take();
  // The cap (64 << 20, or 67,108,864 bytes) counts only while no file is open. Past it the backlog
  // is dropped whole, since a record without its beginning cannot be replayed, and start() refuses
  // from then on.
  if (!file_ && held_.size() > kMemoryCap) {
    overflowed_ = true;
    held_.clear();
    held_.shrink_to_fit();
  }
}

void Recorder::frameStarts(double realDt, int64_t wallMicros) {
  framed_ = true;
  // A device change is recorded ahead of its frame, so the replay applies it before running that
  // frame.
  if (const rec::DeviceValues now = deviceNow(); !(now == lastDevice_)) {
    rec::Event d;
    d.tag = rec::Tag::Device;
    d.device = now;
    add(d);
    lastDevice_ = now;
  }
  rec::Event e;
  e.tag = rec::Tag::Frame;
  e.frameLength = realDt;
  // Only the step since the last frame is kept: from 1,000,000 to 1,016,667 µs it is 16,667, which
  // the replay adds back to its own clock.
  e.wallAdvance = wallMicros - lastWall_;
  lastWall_ = wallMicros;
  add(e);
}

void Recorder::frameEnded() {
  const auto second = static_cast<int64_t>(std::floor(engine_.time().real));
  // At most one checkpoint for each whole second of engine time. Going from 0.99 to 1.01 writes
  // one for second 1; a long frame from 1.9 to 4.2 writes one for second 4 and none for 2 or 3.
  if (second > lastCheckpointSecond_) {
    lastCheckpointSecond_ = second;
    rec::Event e;
    e.tag = rec::Tag::Checkpoint;
    e.frame = engine_.time().frame;
    e.hash = StateDigest::hash(digest_.text(engine_));
    add(e);
  }
  if (file_) {
    flush();
    std::fflush(file_);  // in the file at every frame's end: a crash loses no frame before it
  }
}

void Recorder::touch(int kind, int id, std::optional<Vec2> position) {
  rec::Event e;
  e.tag = rec::Tag::Touch;
  e.kind = kind;
  e.id = id;
  e.position = position;
  add(e);
}

void Recorder::key(const std::string& name, bool down) {
  rec::Event e;
  e.tag = rec::Tag::Key;
  e.text = name;
  e.flag = down;
  add(e);
}

void Recorder::gamepad(const GamepadState& state) {
  rec::Event e;
  e.tag = rec::Tag::Gamepad;
  e.pad = state;
  add(e);
}

void Recorder::focus(bool focused) {
  rec::Event e;
  e.tag = rec::Tag::Focus;
  e.flag = focused;
  add(e);
}

void Recorder::seed(uint32_t seed) {
  rec::Event e;
  e.tag = rec::Tag::Seed;
  e.seed = seed;
  add(e);
}

void Recorder::line(const std::string& text) {
  rec::Event e;
  e.tag = rec::Tag::Line;
  e.text = text;
  add(e);
}

void Recorder::channel(const std::string& channel, const std::string& payload) {
  rec::Event e;
  e.tag = rec::Tag::Channel;
  e.text = channel;
  e.payload = payload;
  add(e);
}

}  // namespace eng
