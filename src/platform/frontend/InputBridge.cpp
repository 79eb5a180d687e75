/*
 * Turns SDL events and polled controller state into calls on the engine's Input. Pointer positions
 * pass through a mapping measured afresh for each event that needs one, so a resized window takes
 * effect at once. Keys, fingers and the left mouse button go on record when pressed, and a release
 * is passed on only if its press is still on record. releaseAll ends what is held and empties
 * those records, so the real releases that follow are dropped. The gamepad takes another path:
 * events only open and close the controller, while pollGamepad reads it and sends changes.
 */
#include "platform/frontend/InputBridge.h"

#include <algorithm>

#include "platform/frontend/KeyNames.h"

namespace eng {

namespace {

struct PixelMapping {
  float scaleX = 1, scaleY = 1;
  int drawableWidth = 0, drawableHeight = 0;
};

// Window units and drawable pixels differ on high-density screens: an 800×600 window with a
// 1600×1200 drawable gets a scale of 2 both ways, and fromWindow then turns the point (100, 50)
// into (200, 1100).
PixelMapping mappingOf(SDL_Window* window) {
  PixelMapping m;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &m.drawableWidth, &m.drawableHeight);
  // A window without area would divide by zero; the scales then stay at 1.
  if (w > 0 && h > 0) {
    m.scaleX = static_cast<float>(m.drawableWidth) / static_cast<float>(w);
    m.scaleY = static_cast<float>(m.drawableHeight) / static_cast<float>(h);
  }
  return m;
}

// Window coordinates (top-left origin, window units) to engine pixels (bottom-left origin).
Vec2 fromWindow(const PixelMapping& m, int x, int y) {
  return {static_cast<float>(x) * m.scaleX, static_cast<float>(m.drawableHeight) - static_cast<float>(y) * m.scaleY};
}

// Touch coordinates come as 0..1 of the window.
Vec2 fromTouch(const PixelMapping& m, float x, float y) {
  // SDL measures y down from the top, so 0.25 of a 1200 pixel drawable becomes 900 from the
  // bottom.
  return {x * static_cast<float>(m.drawableWidth), (1 - y) * static_cast<float>(m.drawableHeight)};
}

// The range is lopsided: -32768 / 32767 falls just below -1, which the clamp catches.
float stick(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// The engine's bit comes from the value of `ours`, not from the row, so rows can be reordered
// freely. Buttons without a row are ignored.
constexpr struct {
  SDL_GameControllerButton sdl;
  GamepadButton ours;
} kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
};

bool sameState(const GamepadState& a, const GamepadState& b) {
  return a.connected == b.connected && a.buttons == b.buttons && std::equal(std::begin(a.axes), std::end(a.axes), b.axes);
}

}  // namespace

InputBridge::InputBridge() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

// The controller has to be closed while its subsystem is still running.
InputBridge::~InputBridge() {
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Gives a finger the same id from touch to lift. The counter only goes up, so a finger that
// returns after being erased gets a new id and is not taken for the earlier touch.
int InputBridge::touchId(SDL_FingerID finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  return fingers_[finger] = nextTouchId_++;
}

void InputBridge::openController(int deviceIndex) {
  // The first controller keeps its place: others are ignored while one is open, and plugging one
  // in later is what opens it.
  if (controller_ || !SDL_IsGameController(deviceIndex)) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
}

void InputBridge::handle(const SDL_Event& e, SDL_Window* window, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touch screens also move SDL's mouse; those touches arrive as finger events.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN) input.sendMouseDown(fromWindow(mappingOf(window), e.button.x, e.button.y));
      else if (mouseHeld_) input.sendMouseUp(fromWindow(mappingOf(window), e.button.x, e.button.y));
      // Set after the sends, since the release branch above needs the earlier value.
      mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      input.sendMouseMove(fromWindow(mappingOf(window), e.motion.x, e.motion.y));
      return;
    case SDL_FINGERDOWN:
      input.sendTouchBegin(touchId(e.tfinger.fingerId), fromTouch(mappingOf(window), e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto finger = fingers_.find(e.tfinger.fingerId);
      if (finger == fingers_.end()) return;  // let go of already
      const Vec2 at = fromTouch(mappingOf(window), e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERMOTION) {
        input.sendTouchMove(finger->second, at);
      } else {
        input.sendTouchEnd(finger->second, at);
        fingers_.erase(finger);
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL repeats the key-down event while a key is held; the engine gets only the first.
      if (e.key.repeat) return;
      if (const char* name = engineKeyName(e.key.keysym.scancode)) {
        if (e.type == SDL_KEYDOWN) {
          input.sendKeyDown(name);
          keysHeld_.insert(name);
        } else if (keysHeld_.erase(name)) {
          input.sendKeyUp(name);
        }
      }
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index in this event but a joystick instance id in the removal below,
      // which is why only the removal compares it with the open controller's id.
      openController(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
      }
      return;
    default:
      return;
  }
}

// The real releases arrive later and find nothing on record, so each press ends once. Fingers
// still on the screen also stay silent, as their motion is looked up in the same map.
void InputBridge::releaseAll(Input& input) {
  for (const std::string& key : keysHeld_) input.sendKeyUp(key);
  keysHeld_.clear();
  if (mouseHeld_) input.sendTouchEnd(Input::kMouseTouchId);
  mouseHeld_ = false;
  for (const auto& [finger, id] : fingers_) input.sendTouchEnd(id);
  fingers_.clear();
}

void InputBridge::pollGamepad(Input& input, bool covered) {
  GamepadState s;
  if (controller_ && SDL_GameControllerGetAttached(controller_)) {
    s.connected = true;
    auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(controller_, a); };
    s.axes[static_cast<int>(GamepadAxis::LeftX)] = stick(axis(SDL_CONTROLLER_AXIS_LEFTX));
    s.axes[static_cast<int>(GamepadAxis::LeftY)] = -stick(axis(SDL_CONTROLLER_AXIS_LEFTY));  // SDL's y points down
    s.axes[static_cast<int>(GamepadAxis::RightX)] = stick(axis(SDL_CONTROLLER_AXIS_RIGHTX));
    s.axes[static_cast<int>(GamepadAxis::RightY)] = -stick(axis(SDL_CONTROLLER_AXIS_RIGHTY));
    s.axes[static_cast<int>(GamepadAxis::LeftTrigger)] = std::max(0.0f, stick(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    s.axes[static_cast<int>(GamepadAxis::RightTrigger)] = std::max(0.0f, stick(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    for (const auto& b : kButtons)
      if (SDL_GameControllerGetButton(controller_, b.sdl)) s.buttons |= 1u << static_cast<int>(b.ours);
  }
  // A button held when the ad goes away is still in coveredButtons_, so it is masked out. Once a
  // poll sees it up, the AND drops its bit and the next press goes through.
  if (covered) {
    coveredButtons_ |= s.buttons;
    s = GamepadState{s.connected};
  } else {
    coveredButtons_ &= s.buttons;
    s.buttons &= ~coveredButtons_;
  }
  if (sameState(s, sent_)) return;
  // What is remembered is the state after masking, so pressing buttons under an ad causes no
  // sends.
  sent_ = s;
  input.sendGamepad(s);
}

}  // namespace eng
