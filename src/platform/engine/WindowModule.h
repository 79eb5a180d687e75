// The window, its drawing and its sound live in a module of their own beside the program
// (`busline-window.so`), loaded the first time a window or a drawn frame is asked for, so a
// headless run never loads SDL, OpenGL, the display's or the sound system's libraries.
//
//   if (const WindowModule* window = windowModule(&why)) return window->run(engine, options);
//   // else: why says which file is missing or unusable
//
// A program linked with the frontend itself (the window tests) has the module from its start.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Engine;

struct WindowOptions {
  std::string title = "Busline";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool audio = true;
  // The size, place and full-screen state of the last run, and the interface scale, from the
  // preference store (WindowMemory.h); tests open plain windows.
  bool remember = false;
};

// A window open on the engine's loop.
class WindowSession {
 public:
  virtual ~WindowSession() = default;
  // One frame: the window's events, Engine::frame(realDt) drawn into it, the swap; false once
  // the window is closed or the game asked to quit.
  virtual bool step(double realDt) = 0;
};

// What the module offers.
struct WindowModule {
  // Whether a window can be opened here (a real display), and why not.
  bool (*available)(std::string* why);
  // The game in a window until it is closed: 0, or 1 when the window cannot open (logged).
  int (*run)(Engine& engine, const WindowOptions& options);
  // A window for a caller that runs the frames itself; null and `error` when it cannot open.
  std::unique_ptr<WindowSession> (*open)(Engine& engine, const WindowOptions& options, std::string& error);
  // The current frame as PNG (the window's, or drawn offscreen): empty, or why nothing was saved.
  std::string (*saveScreenshot)(const std::string& path);
};

// The module, loaded on the first call from the program's own folder; null, and why (the file
// and the loader's reason), when it is missing or unusable. One attempt a process.
const WindowModule* windowModule(std::string* why = nullptr);

// The module hands itself over here as it loads.
void provideWindowModule(const WindowModule& module);

}  // namespace eng
