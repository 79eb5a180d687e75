/*
 * Rebuilds the start of a recorded run and feeds its events to an engine one by one, comparing
 * state digests on the way. replayRecordFile() decodes the file, fills a temporary store and
 * installs it before it makes the engine; replayRecord() then restores seeds, clock and device
 * values and walks the events in order. Playing in a window uses the same walk and differs only in
 * the callback that runs a frame. The outcome's exit code travels back up and becomes the return
 * value.
 */
#include "platform/replay/Replayer.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/SqlitePreferenceStore.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/WindowModule.h"
#include "platform/replay/StateDigest.h"

namespace eng {

namespace {

// A scope object, because replayRecord() returns from several places and the replaying flag must
// be cleared on each of them.
class ReplayingScope {
 public:
  ReplayingScope() { setReplaying(true); }
  ~ReplayingScope() { setReplaying(false); }
};

// The counterpart of Recorder::deviceNow(): a value added to one has to be added to the other, or
// the replay runs on different device values than the record.
void applyDevice(Engine& engine, const rec::DeviceValues& d) {
  engine.device.screenWidth = d.screenWidth;
  engine.device.screenHeight = d.screenHeight;
  engine.device.dpi = d.dpi;
  engine.device.reachability = static_cast<Reachability>(d.reachability);
  engine.device.systemMemoryMB = d.systemMemoryMB;
  engine.app.developerKeys = d.developerKeys;
}

// The first line where two digests differ, for the message.
std::string firstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  while (true) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "";
    if (!ha) la = "(nothing)";
    if (!hb) lb = "(nothing)";
    if (la != lb) return "recorded \"" + la + "\", replayed \"" + lb + "\"";
  }
}

std::string secondOf(const Engine& engine) {
  return std::to_string(static_cast<long long>(std::floor(engine.time().real)));
}

}  // namespace

ReplayOutcome replayRecord(const rec::Record& record, Engine& engine, const ReplayFrame& runFrame) {
  ReplayingScope replaying;
  ReplayOutcome out;
  // Seeds, clock and device values are set before the first event, since the frames and inputs
  // that follow may depend on them.
  Random::restoreSequence(record.header.seeds);
  WallClock::reset();
  int64_t wall = record.header.wallStartMicros;
  WallClock::setSampledMicros(wall);
  applyDevice(engine, record.header.device);
  // Made before any event is played because its log line count starts at construction and is part
  // of the text compared at checkpoints.
  StateDigest digest;
  std::ostringstream quiet;
  // One session runs all the recorded console lines, and what they print goes into a stream nobody
  // reads.
  ScriptSession lines("record", quiet);
  lines.leaveOutFrames();

  for (const rec::Event& e : record.events) {
    ReplayFeedScope feed;
    switch (e.tag) {
      case rec::Tag::Frame:
      case rec::Tag::FrameLength:
        // The clock moves before the frame runs, so the frame sees the date it had when recorded.
        // Events between two frames see the date of the earlier one.
        wall += e.wallAdvance;
        WallClock::setSampledMicros(wall);
        if (!runFrame) {
          engine.frame(e.frameLength);
        } else if (!runFrame(e.frameLength)) {
          // A stopped replay proves nothing about the rest of the record, hence 2 and not 1. The
          // frame that asked for the stop is not counted in out.frames.
          out.exitCode = 2;
          out.message = "the replay was stopped at frame " + std::to_string(engine.time().frame);
          out.digest = digest.text(engine);
          return out;
        }
        ++out.frames;
        break;
      case rec::Tag::Touch:
        // Begin and move need a position and fall back to a default Vec2 when the event has none;
        // an end without one goes to the overload that takes only the id.
        if (e.kind == 0) engine.input.sendTouchBegin(e.id, e.position.value_or(Vec2{}));
        else if (e.kind == 1) engine.input.sendTouchMove(e.id, e.position.value_or(Vec2{}));
        else if (e.position) engine.input.sendTouchEnd(e.id, *e.position);
        else engine.input.sendTouchEnd(e.id);
        break;
      case rec::Tag::Key:
        if (e.flag) engine.input.sendKeyDown(e.text);
        else engine.input.sendKeyUp(e.text);
        break;
      case rec::Tag::Gamepad:
        engine.input.sendGamepad(e.pad);
        break;
      case rec::Tag::Focus:
        engine.sendAppFocus(e.flag);
        break;
      case rec::Tag::Seed:
        Random::seedAll(e.seed);
        break;
      case rec::Tag::Line:
        // A line that failed when it was recorded fails the same way now: its effects are
        // what counts, not its verdict.
        lines.run(e.text);
        break;
      case rec::Tag::Channel:
        if (!applyReplayChannel(e.text, e.payload)) {
          out.exitCode = 2;
          out.message = "the record holds input of '" + e.text + "', which this build does not know";
          return out;
        }
        break;
      case rec::Tag::Device:
        applyDevice(engine, e.device);
        break;
      case rec::Tag::Checkpoint:
        // The first mismatch ends the replay: with a checkpoint about every second, the reported
        // frame lies close to where the two runs parted.
        if (StateDigest::hash(digest.text(engine)) != e.hash) {
          out.exitCode = 1;
          out.message = "the replay differs from the record at frame " + std::to_string(engine.time().frame) +
                        " (second " + secondOf(engine) + " of the run)";
          out.digest = digest.text(engine);
          return out;
        }
        break;
      case rec::Tag::End:
        out.digest = digest.text(engine);
        // The full texts are compared here, not hashes as at a checkpoint, so the message can name
        // the first differing line. When they match, exitCode keeps its default 0.
        if (out.digest != record.digest) {
          out.exitCode = 1;
          out.message = "the replay differs from the record at its end (frame " + std::to_string(engine.time().frame) +
                        "): " + firstDifference(record.digest, out.digest);
        }
        return out;
    }
  }
  out.exitCode = 2;
  out.message = "the record has no end";
  return out;
}

namespace {

// In a window: each frame drawn, then held until its recorded length has passed, so the play
// runs at the pace it was played.
ReplayOutcome replayInWindow(const rec::Record& record, Engine& engine, std::ostream& err) {
  WindowOptions options;
  options.title = "Busline (replay)";
  options.width = record.header.device.screenWidth;
  options.height = record.header.device.screenHeight;
  std::string error;
  const WindowModule* window = windowModule(&error);
  // Without a window module open() is not called, and both failures end in the same message with
  // the text left in error.
  std::unique_ptr<WindowSession> frontend = window ? window->open(engine, options, error) : nullptr;
  if (!frontend) {
    err << "busline: cannot open the replay's window: " << error << "\n";
    return {2, "no window", "", 0};
  }
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  return replayRecord(record, engine, [&](double dt) {
    const bool open = frontend->step(dt);
    // The deadline grows by each frame's length instead of being counted from now, so a slow frame
    // is caught up. With two 16 ms frames, the first taking 20 ms, the deadlines stay at 16 and 32
    // ms and the second waits only until 32.
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
    std::this_thread::sleep_until(next);
    return open;
  });
}

}  // namespace

int replayRecordFile(const std::string& path, std::ostream& out, std::ostream& err, bool window) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << "busline: cannot read the record " << path << "\n";
    return 2;
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::string why;
  const std::optional<rec::Record> record = rec::decode(bytes.str(), &why);
  if (!record) {
    err << "busline: " << path << ": " << why << "\n";
    return 2;
  }
  // A different build only earns a warning; the digests decide whether the play is still the same.
  if (record->header.build != BUSLINE_VERSION)
    err << "busline: the record was made by build " << record->header.build << ", this is " << BUSLINE_VERSION << "\n";

  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  std::string dirTemplate = (ec ? std::filesystem::path("/tmp") : base).string() + "/busline-replay-XXXXXX";
  // mkdtemp replaces the X's inside the string itself, so the directory's name can be read from it
  // only afterwards.
  if (!mkdtemp(dirTemplate.data())) {
    err << "busline: cannot make a temporary data directory for the replay\n";
    return 2;
  }
  const std::string dir = dirTemplate;
  // Stays 2 when the store cannot be opened; otherwise the outcome replaces it.
  int code = 2;
  {
    std::string openError;
    std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(dir + "/prefs.sqlite", &openError);
    if (!store) {
      err << "busline: cannot open the replay's store: " << openError << "\n";
    } else {
      for (const auto& [key, value] : record->header.store) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) store->setInt(key, *i);
        else store->setString(key, std::get<std::string>(value));
      }
      // The filled store goes in before the engine is made, so the engine finds the recorded
      // preferences from its construction on.
      setPrefs(store);
      Engine engine;
      const ReplayOutcome outcome = window ? replayInWindow(*record, engine, err) : replayRecord(*record, engine);
      code = outcome.exitCode;
      // The digest is printed for a differing replay too, so it can be compared with another
      // run's.
      out << outcome.digest;
      if (code != 0) err << "busline: " << path << ": " << outcome.message << "\n";
      else out << "replay: the same play, " << outcome.frames << " frames\n";
    }
    // The engine is already destroyed here, so it had its store to the last. The local store
    // pointer goes at the end of this block, before the directory holding the database is removed.
    setPrefs(nullptr);
  }
  std::filesystem::remove_all(dir, ec);
  return code;
}

}  // namespace eng
