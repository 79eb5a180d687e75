// The window the game plays in: the public entry of the frontend.
//
//   if (eng::Frontend::available()) return eng::runWindowed(engine, options);
//   // else play headless
//
// A windowed frame, on the real clock: SDL events into the engine's input (the backquote key
// toggles the console, F11 full screen), Engine::frame(real seconds since the last frame),
// which draws through the frontend's render hook (3D, interface, console) and hands the audio
// sources to the mixer, then the swap, the console's entered lines, and a wait for the app's
// target frame rate. Vsync and the target frame rate follow App every frame.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/WindowModule.h"
#include "platform/frontend/FrameOrigin.h"
#include "platform/frontend/PixelCapture.h"
#include "platform/frontend/RenderStats.h"

union SDL_Event;

namespace eng {

class AudioOutput;
struct WindowPlace;
class ConsoleOverlay;
class GlWindow;

class Frontend : public EngineSystem, public WindowSession {
 public:
  // Whether a window can be opened here (a real display, not SDL's stand-ins).
  static bool available(std::string* why = nullptr);
  // Opens the window and joins `engine`'s loop; null and a message when it cannot.
  static std::unique_ptr<Frontend> open(Engine& engine, const WindowOptions& options, std::string& error);
  // The open frontend, or null (headless).
  static Frontend* current();
  ~Frontend() override;

  // One frame as described above, without the wait; false once the window is closed or the
  // game asked to quit.
  bool step(double realDt) override;
  // The current scene and interface drawn again, at the window's size.
  PixelImage capture();

  ConsoleOverlay& console() { return *console_; }
  GlWindow& window() { return *window_; }
  const RenderStats& lastFrame() const;
  FrameOrigin lastFrameOrigin() const;  // drawn, or the picture of the frame before it, unchanged
  // Whether sound plays: false until the device, opened on its own thread, is ready.
  bool hasAudio() const { return audio_ != nullptr; }

  void render() override;

 private:
  struct Parts;
  explicit Frontend(Engine& engine);
  void handleEvents();
  void releaseUnderAds();
  void trackHover(const SDL_Event& e);
  void placeWindow(const WindowPlace& wanted);
  void rememberPlace();
  void applyAppSettings();
  void runConsoleLines();
  bool consoleLayerReady();
  void takeAudioWhenReady();

  Engine& engine_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<ConsoleOverlay> console_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Parts> parts_;
  float lastDt_ = 0;
  bool open_ = true;
  bool remember_ = false;
};

// Runs the game in a window until it is closed or App::quitRequested; 0 then, 1 (with a
// message in the log) when the window cannot open. A scene already asked for (loaded but
// not yet applied) is built once the window is open, before the first frame.
int runWindowed(Engine& engine, const WindowOptions& options = {});

}  // namespace eng
