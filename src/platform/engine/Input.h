// The input model: touches (the mouse is one of them), keys by name and a gamepad. The window
// and the console feed events at any time; the engine takes them in at the start of each frame,
// so every reader in a frame sees the same state. A touch or key change always lasts at least
// one frame: an end queued in the frame its touch began is taken in the frame after.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int id = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  bool onScreen() const { return phase != TouchPhase::Ended; }
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

struct GamepadState {
  bool connected = false;
  float axes[static_cast<int>(GamepadAxis::Count)] = {};  // sticks -1..1 (up and right positive), triggers 0..1
  uint32_t buttons = 0;                                   // bit per GamepadButton

  float axis(GamepadAxis a) const { return axes[static_cast<int>(a)]; }
  bool button(GamepadButton b) const { return (buttons >> static_cast<int>(b)) & 1u; }
};

class Input {
 public:
  static Input& current();  // the current engine's
  static constexpr int kMouseTouchId = -1;
  // The finger of taps made by scripts and the demo, so a tap can come while a scripted touch
  // is held; far from the ids the window gives real fingers.
  static constexpr int kTapTouchId = 1001;

  // --- feeding: queued, taken in at the start of the next frame --------------------------
  void sendTouchBegin(int id, Vec2 position);
  void sendTouchMove(int id, Vec2 position);
  void sendTouchEnd(int id, Vec2 position);
  void sendTouchEnd(int id);  // where it last was
  void sendMouseDown(Vec2 position) { sendTouchBegin(kMouseTouchId, position); }
  void sendMouseMove(Vec2 position);  // moves the mouse touch only while the button is held
  void sendMouseUp(Vec2 position) { sendTouchEnd(kMouseTouchId, position); }
  // Unknown key names are reported in the log and ignored.
  void sendKeyDown(const std::string& name);
  void sendKeyUp(const std::string& name);
  void sendGamepad(const GamepadState& state);

  // --- reading ----------------------------------------------------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }  // ended ones included in their last frame
  int touchesOnScreen() const;
  const Touch* touch(int id) const;
  Vec2 mousePosition() const { return mouse_; }
  bool key(const std::string& name) const;      // held
  bool keyDown(const std::string& name) const;  // went down this frame
  bool keyUp(const std::string& name) const;    // went up this frame
  const GamepadState& gamepad() const { return pad_; }
  bool gamepadButtonDown(GamepadButton b) const { return pad_.button(b) && !padBefore_.button(b); }
  bool gamepadButtonUp(GamepadButton b) const { return !pad_.button(b) && padBefore_.button(b); }

  // The key's canonical name ("escape" gives "Escape"); nullopt when no key has that name.
  static std::optional<std::string> keyName(const std::string& name);
  static const std::vector<std::string>& keyNames();

  // --- the engine's -----------------------------------------------------------------------
  void beginFrame();

 private:
  struct TouchEvent {
    enum Kind { Begin, Move, End } kind;
    int id;
    std::optional<Vec2> position;
  };
  struct KeyEvent {
    std::string name;
    bool down;
  };
  using Event = std::variant<TouchEvent, KeyEvent, GamepadState>;

  void enqueue(Event e);  // queued for the next frame, and recorded when a record is running

  // False when the event must wait for the next frame.
  bool apply(const TouchEvent& e);
  bool apply(const KeyEvent& e);
  bool apply(const GamepadState& s);
  Touch* findTouch(int id);
  static bool contains(const std::set<std::string>& keys, const std::string& name);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  Vec2 mouse_;
  std::set<std::string> held_, down_, up_;
  GamepadState pad_, padBefore_;
};

}  // namespace eng
