#include "platform/engine/DebugDraw.h"
#include "platform/frontend/Frontend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/frontend/AudioOutput.h"
#include "platform/frontend/AudioStarter.h"
#include "platform/frontend/AdScreenPainter.h"
#include "platform/frontend/ClipSynth.h"
#include "platform/frontend/ConsoleOverlay.h"
#include "platform/frontend/ConsoleRunner.h"
#include "platform/frontend/FramePacer.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/frontend/GlWindow.h"
#include "platform/frontend/ImGuiLayer.h"
#include "platform/frontend/InputBridge.h"
#include "platform/frontend/UiFont.h"
#include "platform/frontend/UiPainter.h"
#include "platform/frontend/WindowMemory.h"
#include "platform/sdk/SdkServices.h"

namespace eng {

namespace {
Frontend* g_current = nullptr;
constexpr float kConsoleFontPixels = 15;
}  // namespace

struct Frontend::Parts {
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<ImGuiLayer> consoleLayer;  // made the first time the console opens
  std::unique_ptr<AudioStarter> audioStarter;  // until the sound device has opened or failed
  std::unique_ptr<ConsoleRunner> runner;  // made with the first line: a session records the log
  InputBridge input;
  bool adsCovering = false;
};

namespace {

// While a full-screen ad covers the game, the pointer and the keys belong to the ad, as an
// ad's own screen does on a phone: a press may hit its close control, Escape works that
// control as a phone's back button does, and the game gets nothing. A press on a banner is
// the banner's.
bool takenByAds(const SDL_Event& e, SDL_Window* window, const Engine& engine) {
  sdk::AdScreen& screen = sdk::services().screen;
  const bool covering = AdScreenPainter::coversGame(screen);
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    if (covering && e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
      AdScreenPainter::close(screen, engine.time().real);
    return covering;
  }
  // A touch arrives twice, as a finger and as SDL's mouse; the finger counts.
  const bool down = (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) ||
                    e.type == SDL_FINGERDOWN;
  const bool pointer = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
  if (!pointer || (!covering && !down)) return false;
  if (!down) return true;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  float x, y;
  if (e.type == SDL_FINGERDOWN) {
    x = e.tfinger.x * static_cast<float>(dw), y = e.tfinger.y * static_cast<float>(dh);
  } else {
    x = static_cast<float>(e.button.x) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    y = static_cast<float>(e.button.y) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
  }
  return AdScreenPainter::press(screen, x, y, dw, dh, engine.device.dpi, engine.time().real) || covering;
}

}  // namespace

bool Frontend::available(std::string* why) { return displayAvailable(why); }

Frontend* Frontend::current() { return g_current; }

Frontend::Frontend(Engine& engine) : engine_(engine) {}

std::unique_ptr<Frontend> Frontend::open(Engine& engine, const WindowOptions& options, std::string& error) {
  std::unique_ptr<Frontend> f(new Frontend(engine));
  WindowPlace wanted{options.width, options.height, std::nullopt, std::nullopt, options.fullscreen};
  if (options.remember) wanted = recallWindow(prefs(), wanted);
  WindowSettings settings;
  settings.title = options.title;
  settings.width = wanted.width;
  settings.height = wanted.height;
  settings.fullscreen = wanted.fullscreen;
  f->window_ = GlWindow::open(settings, error);
  if (!f->window_) return nullptr;
  f->remember_ = options.remember;
  if (options.remember) {
    f->placeWindow(wanted);
    CanvasScaler::setUserScale(static_cast<float>(prefs().getInt(CanvasScaler::kUiScaleKey, 100)) / 100);
  }
  engine.app.fullScreen = f->window_->fullscreen();
  f->parts_ = std::make_unique<Parts>();
  f->parts_->renderer = FrameRenderer::create(error);
  if (!f->parts_->renderer) return nullptr;
  f->console_ = std::make_unique<ConsoleOverlay>();

  defineSynthesizedClipLengths();
  // Last, once every other SDL subsystem is up: the device opens on its own thread.
  if (options.audio) f->parts_->audioStarter = std::make_unique<AudioStarter>();
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(f->window_->sdl()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    engine.device.dpi = dpi;
  Log::print("Window: " + std::to_string(f->window_->drawableWidth()) + "x" + std::to_string(f->window_->drawableHeight()) +
             " on " + f->window_->renderer());
  engine.addSystem(f.get());
  g_current = f.get();
  return f;
}

// A remembered size larger than the screen shrinks to it; a place off the screen is dropped.
void Frontend::placeWindow(const WindowPlace& wanted) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_->sdl()), &usable) != 0) return;
  const WindowPlace fitted = fitToScreen(wanted, {usable.x, usable.y, usable.w, usable.h});
  if (fitted.width != wanted.width || fitted.height != wanted.height) {
    Log::print("Window: the remembered " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
               " is larger than the screen; " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height) + " instead");
    SDL_SetWindowSize(window_->sdl(), fitted.width, fitted.height);
  }
  if (fitted.x && fitted.y) SDL_SetWindowPosition(window_->sdl(), *fitted.x, *fitted.y);
}

void Frontend::rememberPlace() {
  if (!remember_ || !window_) return;
  WindowPlace p;
  p.fullscreen = window_->fullscreen();
  SDL_GetWindowSize(window_->sdl(), &p.width, &p.height);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_->sdl(), &x, &y);
  p.x = x;
  p.y = y;
  rememberWindow(prefs(), p);
}

Frontend::~Frontend() {
  rememberPlace();
  if (g_current == this) g_current = nullptr;
  engine_.removeSystem(this);
  if (window_) window_->makeCurrent();
  // GL objects go before their context; the window's destructor ends the context.
  parts_.reset();
  audio_.reset();
}

const RenderStats& Frontend::lastFrame() const { return parts_->renderer->lastFrame(); }
FrameOrigin Frontend::lastFrameOrigin() const { return parts_->renderer->lastFrameOrigin(); }

void Frontend::applyAppSettings() {
  const AppState& app = engine_.app;
  if (app.fullScreen != window_->fullscreen()) {
    window_->toggleFullscreen();
    parts_->renderer->forgetWindow();
    rememberPlace();
  }
  window_->setSwapInterval(app.vsync > 0 ? app.vsync : 0);
  if (app.neverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
  // A minimised window has no size; the game keeps laying out for the last real one. A replay
  // lays out for the recorded screen, whatever this window's size.
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  if (w > 0 && h > 0 && !replaying()) {
    engine_.device.screenWidth = w;
    engine_.device.screenHeight = h;
  }
}

void Frontend::trackHover(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) UiPainter::setHoverPoint(std::nullopt);
  if (e.type != SDL_MOUSEMOTION || e.motion.which == SDL_TOUCH_MOUSEID) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdl(), &w, &h);
  const float sx = w > 0 ? static_cast<float>(window_->drawableWidth()) / static_cast<float>(w) : 1;
  const float sy = h > 0 ? static_cast<float>(window_->drawableHeight()) / static_cast<float>(h) : 1;
  UiPainter::setHoverPoint(Vec2{static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
}

// What the game held when an ad came over it is let go: the ad's screen has the input now.
void Frontend::releaseUnderAds() {
  const bool covering = AdScreenPainter::coversGame(sdk::services().screen);
  if (covering && !parts_->adsCovering) parts_->input.releaseAll(engine_.input);
  parts_->adsCovering = covering;
}

void Frontend::handleEvents() {
  releaseUnderAds();
  SDL_Event e;
  const Uint32 ours = SDL_GetWindowID(window_->sdl());
  while (SDL_PollEvent(&e)) {
    // A window closed before this one opened can leave its last events queued (its focus
    // going away, say): they are not about this window.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID != ours) continue;
    // Shown, exposed, resized...: the back buffer may no longer hold the last frame.
    if (e.type == SDL_WINDOWEVENT) parts_->renderer->forgetWindow();
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      open_ = false;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
      const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      if (engine_.app.focused != focused) {
        engine_.app.focused = focused;
        engine_.sendAppFocus(focused);
      }
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
      if (!consoleLayerReady()) continue;
      console_->toggle();
      engine_.app.consoleOpen = console_->visible();
      if (console_->visible()) {
        parts_->consoleLayer->forgetInput();
        parts_->input.releaseAll(engine_.input);
      }
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) {
      engine_.app.fullScreen = !engine_.app.fullScreen;  // applied with the other app settings
      continue;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3 && engine_.app.developerKeys) {
      DebugDraw::setEnabled(!DebugDraw::enabled());
      continue;
    }
    // The console's widgets only listen while it is open; what they take, the game does not get.
    if (console_->visible() && consoleLayerReady()) {
      parts_->consoleLayer->processEvent(e);
      const bool keyboard = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
      const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
      if (keyboard || (mouse && parts_->consoleLayer->wantsMouse())) continue;
    }
    releaseUnderAds();
    if (takenByAds(e, window_->sdl(), engine_)) continue;
    trackHover(e);
    parts_->input.handle(e, window_->sdl(), engine_.input);
  }
  releaseUnderAds();
  parts_->input.pollGamepad(engine_.input, parts_->adsCovering);
}

bool Frontend::step(double realDt) {
  handleEvents();
  applyAppSettings();
  lastDt_ = static_cast<float>(realDt);
  engine_.frame(realDt);
  window_->swap();
  runConsoleLines();
  return open_ && !engine_.app.quitRequested;
}

void Frontend::render() {
  window_->makeCurrent();
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  parts_->renderer->draw(w, h, lastDt_);
  if (console_->visible() && consoleLayerReady()) {
    parts_->consoleLayer->beginFrame(w, h, lastDt_);
    console_->draw(static_cast<float>(w), static_cast<float>(h));
    parts_->consoleLayer->endFrame();
    parts_->renderer->forgetWindow();
  }
  takeAudioWhenReady();
  if (audio_) audio_->sync();
}

bool Frontend::consoleLayerReady() {
  if (parts_->consoleLayer) return true;
  std::string error;
  parts_->consoleLayer = ImGuiLayer::create(window_->sdl(), window_->context(), kConsoleFontPixels, kConsoleFontFile, error);
  if (!parts_->consoleLayer) Log::error("The console cannot open: " + error);
  return parts_->consoleLayer != nullptr;
}

void Frontend::takeAudioWhenReady() {
  if (!parts_->audioStarter) return;
  std::string why;
  if (!parts_->audioStarter->take(audio_, why)) return;
  parts_->audioStarter.reset();
  if (!audio_) Log::print("Audio off: no sound device (" + why + ")");
}

void Frontend::runConsoleLines() {
  for (const std::string& line : console_->takeEntered()) {
    if (!parts_->runner) parts_->runner = std::make_unique<ConsoleRunner>();
    const ConsoleRunner::Reply reply = parts_->runner->run(line);
    if (!reply.output.empty()) console_->print(reply.output);
    if (!reply.failure.empty()) console_->print(reply.failure, true);
  }
}

PixelImage Frontend::capture() {
  window_->makeCurrent();
  return parts_->renderer->capture(window_->drawableWidth(), window_->drawableHeight());
}

int runWindowed(Engine& engine, const WindowOptions& options) {
  std::string error;
  std::unique_ptr<Frontend> frontend = Frontend::open(engine, options, error);
  if (!frontend) {
    Log::error("Cannot open the game window: " + error);
    return 1;
  }
  // A scene asked for before the window opened is built now, while the sound device opens,
  // so the first frame shows it.
  engine.scenes().applyPending();
  using Clock = std::chrono::steady_clock;
  FramePacer pacer;
  auto last = Clock::now();
  for (;;) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!frontend->step(dt)) break;
    pacer.setTarget(engine.app.targetFrameRate);
    pacer.wait();
  }
  return 0;
}

}  // namespace eng
