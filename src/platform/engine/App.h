// App and device settings the game reads and writes: frame rate, vsync, screen sleep,
// memory, screen size and density, network reachability, URLs, quitting, version.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AppState {
  int targetFrameRate = -1;  // -1: platform default
  int vsync = 1;
  bool neverSleep = false;
  bool runInBackground = false;
  bool focused = true;
  bool quitRequested = false;
  // Keys that only developers need (fail the level, the debug overlay): off for players, on
  // with --dev, the console's `dev on`, and in every headless --script run.
  bool developerKeys = false;
  // The in-game console is open: a running level waits while the player types.
  bool consoleOpen = false;
  // The window covers the screen; the window follows it (and F11 changes it).
  bool fullScreen = false;
  std::string version = BUSLINE_VERSION;
  std::string packageId = "com.busline.citybus";
  std::vector<std::string> openedUrls;  // every address the game asked to open, in order
  // Opens an address in the user's browser: spawned with an argument vector, never a shell.
  // Headless runs only record the address.
  bool launchUrls = false;

  void openUrl(const std::string& url);
  void quit() { quitRequested = true; }
};

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

struct DeviceState {
  int systemMemoryMB = 0;  // read from the machine at start-up
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 160;
  Reachability reachability = Reachability::ViaLocalArea;

  static int readSystemMemoryMB();
};

}  // namespace eng
