// Busline: start-up, command line and the choice between a script, the demo and the game.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "gameplay/levels/Assets.h"
#include "ads/sim/AdPolicySimulator.h"
#include "gameplay/levels/DemoPlay.h"
#include "gameplay/levels/LevelCheck.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Random.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/WindowModule.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/Replayer.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/ReviewService.h"

namespace {

constexpr const char* kUsage =
    "usage: busline [options]\n"
    "  (no options)     play in a window; without a display, play the headless demo\n"
    "  --scene NAME|N   the scene to open in the window (default: splash; or menu, loading, gameplay, sandbox)\n"
    "  --headless       run without a window\n"
    "  --demo           plays from the splash headless: levels 1 and 2, home, a new bus, level 3\n"
    "  --check-levels   check every level document; print each problem; exit 0 or 1\n"
    "  --script FILE    run an automation script headless; exit 0 passed, 1 failed, 2 script error\n"
    "  --data-dir DIR   keep the preference store and log in DIR\n"
    "  --record FILE    record everything that enters this run, to replay it bit for bit\n"
    "  --replay FILE    play a record back headless from its starting store; exit 0 the same\n"
    "                   play, 1 it differs (with the first differing second), 2 unreadable\n"
    "  --window         with --replay: play the record back in a window, at its pace\n"
    "  --ad-sim CONFIG  simulate players under an ad configuration and report what they see\n"
    "                   [--players N (10)] [--minutes M (30)] [--seed S (1)] [--json FILE]\n"
    "  --assets DIR     read the level documents from DIR instead of the built-in assets folder\n"
    "  --dev            developer keys in the window: F fails the level, F3 the debug overlay\n"
    "  --version        print the version\n"
    "  --help           this text\n";

struct Options {
  std::string scene = "splash";
  bool headless = false;
  bool demo = false;
  bool checkLevels = false;
  bool dev = false;
  bool window = false;
  std::string adSim;
  adsim::SimOptions sim;
  std::string script;
  std::string dataDir;
  std::string record;
  std::string replay;
  std::string assets;
};

bool simOption(const std::string& flag, const std::string& v, Options& o) {
  if (flag == "--ad-sim") o.adSim = v;
  else if (flag == "--json") o.sim.jsonPath = v;
  else {
    char* end = nullptr;
    const double n = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !(n >= 0) || n > 1e6) return false;
    if (flag == "--players") {
      if (n < 1 || n != static_cast<int>(n)) return false;
      o.sim.players = static_cast<int>(n);
    } else if (flag == "--minutes") {
      if (n <= 0) return false;
      o.sim.minutes = n;
    } else {
      if (n != static_cast<unsigned>(n)) return false;
      o.sim.seed = static_cast<unsigned>(n);
    }
  }
  return true;
}

// Returns -1 to go on, else the exit code.
int parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "busline: %s needs a value\n%s", flag, kUsage);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("busline %s\n", BUSLINE_VERSION);
      return 0;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--ad-sim" || a == "--players" || a == "--minutes" || a == "--seed" || a == "--json") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      if (!simOption(a, v, o)) {
        std::fprintf(stderr, "busline: %s: '%s' is not a fitting value\n%s", a.c_str(), v, kUsage);
        return 2;
      }
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--check-levels") {
      o.checkLevels = true;
    } else if (a == "--scene") {
      const char* v = value("--scene");
      if (!v) return 2;
      o.scene = v;
    } else if (a == "--script") {
      const char* v = value("--script");
      if (!v) return 2;
      o.script = v;
    } else if (a == "--record") {
      const char* v = value("--record");
      if (!v) return 2;
      o.record = v;
    } else if (a == "--replay") {
      const char* v = value("--replay");
      if (!v) return 2;
      o.replay = v;
    } else if (a == "--assets") {
      const char* v = value("--assets");
      if (!v) return 2;
      std::error_code ec;
      if (!std::filesystem::is_directory(v, ec)) {
        std::fprintf(stderr, "busline: --assets %s: no such folder\n", v);
        return 2;
      }
      o.assets = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return 2;
      o.dataDir = v;
    } else {
      std::fprintf(stderr, "busline: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  return -1;
}

// Log to stderr and the data directory's log file; the store in the data directory. An
// unusable directory is reported and the run goes on with nothing saved; a read-only one still
// gives the progress its store holds.
void setUpStorage(const Options& o) {
  eng::Log::addSink(std::make_shared<eng::StderrSink>(isatty(STDERR_FILENO) != 0));
  eng::DataDirectory dir = eng::prepareDataDirectory(o.dataDir.empty() ? eng::defaultDataDirectory() : o.dataDir);
  std::error_code ec;
  if (!dir.usable() && !std::filesystem::is_directory(dir.path, ec)) {
    eng::Log::error("Data directory unusable (" + dir.error + "): progress will not be saved in this run");
    eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
    eng::CrashReporter::configure("");
    return;
  }
  eng::setActiveDataDirectory(dir.path);
  auto file = std::make_shared<eng::FileSink>(dir.path + "/busline.log");
  if (file->ok()) eng::Log::addSink(file);
  else eng::Log::error("Cannot write the log file in " + dir.path);
  eng::CrashReporter::configure(dir.path);
  eng::CrashReporter::announceEarlierReports();
  eng::setPrefs(eng::openGameStore(dir.path + "/prefs.sqlite"));
}

// In the window addresses really open and the phone services wait for the player's answers;
// headless runs only record addresses and answer from scripts.
void setPlayerPresent(eng::Engine& engine, bool present) {
  engine.app.launchUrls = present;
  eng::ConsentService::get().setInteractive(present);
  eng::ReviewService::get().setInteractive(present);
}

// Asks for a scene by name or build index; false (and the engine's error line) when unknown.
// The window builds it once it is open, while the sound device opens beside it.
bool askForScene(eng::Engine& engine, const std::string& scene) {
  // A number past the int range is no build index: it is looked up as a name, and unknown.
  int index = 0;
  const auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  const bool numeric = !scene.empty() && ec == std::errc() && end == scene.data() + scene.size();
  const bool asked = numeric ? engine.scenes().load(index) : engine.scenes().load(scene);
  // A record holds it as the console line that opens the same scene: its replay builds the
  // scene before the first frame, as the window does.
  if (eng::RecordTap* tap = eng::recordingTap(); asked && tap) tap->line("scene " + scene);
  return asked;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int code = parse(argc, argv, o); code >= 0) return code;
  levels::setAssetsDir(o.assets);
  if (!o.adSim.empty()) return adsim::runAdSim(o.adSim, o.sim, std::cout, std::cerr);
  // The replay prints its digest only: the game's lines were the recorded run's.
  if (!o.replay.empty()) return eng::replayRecordFile(o.replay, std::cout, std::cerr, o.window);
  setUpStorage(o);
  eng::Engine engine;
  engine.app.developerKeys = o.dev;
  if (o.checkLevels) return levels::checkLevels(std::cout);
  // Every run keeps its inputs, so that `record start` can still write the run from its start.
  eng::Recorder recorder(engine);
  if (!o.record.empty()) {
    std::string why;
    if (!recorder.start(o.record, &why)) {
      std::fprintf(stderr, "busline: --record: %s\n", why.c_str());
      return 2;
    }
  }
  // A script chooses what the simulated remote settings serve: they start empty, as a service
  // that holds no values (`remote`, `remote-address` change that). Said as a console line, so
  // a record of the run keeps it and its replay starts the same way.
  if (!o.script.empty()) {
    eng::runScriptText("remote-clear", "start", std::cout);
    return eng::runScriptFile(o.script);
  }
  if (!o.demo && !o.headless) {
    std::string why;
    const eng::WindowModule* window = eng::windowModule(&why);
    if (window && window->available(&why)) {
      setPlayerPresent(engine, true);
      eng::Random::seedAll(static_cast<uint32_t>(std::time(nullptr)));
      if (!askForScene(engine, o.scene)) return 2;
      eng::WindowOptions options;
      options.remember = true;
      if (window->run(engine, options) == 0) return 0;
      // The window could not be made after all (its reason is logged): play on without one.
      eng::Log::print("Playing the headless demo instead.");
      setPlayerPresent(engine, false);
    } else if (!window) {
      // An installation without its window module: said as an error, the demo played all the same.
      eng::Log::error("No window: " + why + "; playing the headless demo instead.");
    } else {
      eng::Log::print("No window can open here (" + why + "): playing the headless demo instead.");
    }
  }
  return levels::playDemo(engine);
}
