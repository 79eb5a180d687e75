#include "platform/replay/StateDigest.h"

#include <cstdio>
#include <sstream>
#include <thread>

#include "platform/console/ScriptAddress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/CarController.h"
#include "platform/physics/RigidBody.h"
#include "platform/replay/RecordFormat.h"

namespace eng {

class LogLineCounter : public LogSink {
 public:
  // Only the game's own lines: those of the main loop's frames, outside their drawing. What the
  // window, the audio device or a worker thread says depends on the machine, not on the play.
  void write(const LogLine&) override {
    if (std::this_thread::get_id() != mainThread_ || !Engine::exists()) return;
    const Engine& e = Engine::current();
    if (e.insideFrame() && !e.rendering()) ++count_;
  }
  uint64_t count() const { return count_; }

 private:
  std::thread::id mainThread_ = std::this_thread::get_id();
  uint64_t count_ = 0;
};

namespace {

std::string bits(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
  return text;
}

std::string bits(const Vec3& v) { return bits(v.x) + " " + bits(v.y) + " " + bits(v.z); }

// The level number the menu hands to the gameplay scene, when the game has one.
std::string levelNumber() {
  try {
    return readScriptAddress(resolveScriptAddress("MainManager.levelIndex")).toString();
  } catch (...) {
    return "-";
  }
}

}  // namespace

StateDigest::StateDigest() : lines_(std::make_shared<LogLineCounter>()) { Log::addSink(lines_); }

StateDigest::~StateDigest() { Log::removeSink(lines_); }

std::string StateDigest::text(Engine& engine) const {
  std::ostringstream out;
  out << "scene " << engine.scenes().currentIndex() << " " << engine.scenes().currentName() << "\n";
  out << "level " << levelNumber() << "\n";
  if (CarController* car = CarController::active()) {
    out << "bus position " << bits(car->object().position()) << "\n";
    const RigidBody* body = car->rigidBody();
    out << "bus velocity " << (body ? bits(body->velocity) : std::string("none")) << "\n";
  } else {
    out << "bus none\n";
  }
  PreferenceStore& store = prefs();
  out << "coins " << store.getInt("Coins", 0) << "\n";
  out << "log lines " << lines_->count() << "\n";
  for (const auto& [key, value] : store.entries()) {
    // Where the window sat on the desktop is no part of the play: a headless replay has none.
    if (key.starts_with("Window.")) continue;
    if (const int32_t* i = std::get_if<int32_t>(&value)) out << "pref " << key << " = " << *i << "\n";
    else out << "pref " << key << " = \"" << std::get<std::string>(value) << "\"\n";
  }
  return out.str();
}

uint64_t StateDigest::hash(const std::string& text) { return rec::fnv1a64(text.data(), text.size()); }

}  // namespace eng
