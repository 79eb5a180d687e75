// Raw input commands: touch-begin, touch-move, touch-end, touch-count, key, gamepad. Each input command
// queues its event and runs one frame, so the game sees the event in that frame as it would a
// player's.
#include "platform/console/ScriptCommands.h"
#include "platform/engine/Engine.h"

namespace eng {

namespace {

constexpr int kScriptTouchId = 1000;  // far from the ids the window gives real fingers

// Reads the first two arguments as a pixel position. The edges count as inside, so on a screen 800
// wide both x = 0 and x = 800 pass, while 801 is an error.
Vec2 screenPoint(ScriptContext& s) {
  const Vec2 p{s.number(0), s.number(1)};
  const DeviceState& d = s.engine().device;
  if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(d.screenWidth) || p.y > static_cast<float>(d.screenHeight))
    s.error(Value(p).toString() + " lies outside the " + std::to_string(d.screenWidth) + " x " +
            std::to_string(d.screenHeight) + " screen (pixels, origin bottom-left)");
  return p;
}

// A touch with no record and one whose record is no longer on screen both count as up, so
// touch-begin can follow an earlier touch-end.
bool scriptTouchDown(ScriptContext& s) {
  const Touch* t = s.engine().input.touch(kScriptTouchId);
  return t && t->onScreen();
}

// The point and the touch state are checked before anything is sent, so a rejected command neither
// queues an event nor runs a frame. touchMove and touchEnd keep the same order.
void touchBegin(ScriptContext& s) {
  s.expectArgs(2, 2);
  const Vec2 p = screenPoint(s);
  if (scriptTouchDown(s)) s.error("the scripted touch is already down: touch-end it first");
  s.engine().input.sendTouchBegin(kScriptTouchId, p);
  s.runFrames(1);
}

void touchMove(ScriptContext& s) {
  s.expectArgs(2, 2);
  const Vec2 p = screenPoint(s);
  // There is a single scripted touch under one fixed id, so moving and ending need no id from the
  // script but do need an earlier touch-begin.
  if (!scriptTouchDown(s)) s.error("no scripted touch is down: touch-begin first");
  s.engine().input.sendTouchMove(kScriptTouchId, p);
  s.runFrames(1);
}

void touchEnd(ScriptContext& s) {
  s.expectArgs(0, 0);
  if (!scriptTouchDown(s)) s.error("no scripted touch is down: touch-begin first");
  s.engine().input.sendTouchEnd(kScriptTouchId);
  s.runFrames(1);
}

// Compares the input's whole count of touches on screen, not just the scripted one. It is a pure
// check: no event is queued and no frame runs.
void touchCount(ScriptContext& s) {
  s.expectArgs(1, 1);
  const int want = s.integer(0);
  if (want < 0) s.error("the touch count must be zero or more");
  const int got = s.engine().input.touchesOnScreen();
  if (got != want) s.fail(std::to_string(want) + " touches", std::to_string(got));
}

// "press" goes through both branches below: key down, one frame, key up, one frame. It therefore
// takes two frames, where "down" and "up" take one.
void key(ScriptContext& s) {
  s.expectArgs(2, 2);
  const auto name = Input::keyName(s.arg(0));
  if (!name) s.error("no key is called '" + s.arg(0) + "' (names are like F, 7, F5, Escape, Space, Enter, Up, Left)");
  const std::string& action = s.arg(1);
  if (action != "down" && action != "up" && action != "press")
    s.error("expected down, up or press after the key name, got '" + action + "'");
  Input& input = s.engine().input;
  // Read once, before any event is sent. After the down half of a press it is out of date, which
  // is why the up branch tests it only for a plain "up".
  const bool held = input.key(*name);
  if (action == "down" || action == "press") {
    if (held) s.error("key " + *name + " is already down");
    input.sendKeyDown(*name);
    s.runFrames(1);
  }
  if (action == "up" || action == "press") {
    if (action == "up" && !held) s.error("key " + *name + " is not down");
    input.sendKeyUp(*name);
    s.runFrames(1);
  }
}

// The scripted gamepad: plugged in or out, an axis set, a button held or let go.
void gamepad(ScriptContext& s) {
  // A loose check that makes the first argument available; each form then checks its own exact
  // count.
  s.expectArgs(1, 3);
  // Starts from a copy of the current state, because sendGamepad takes the whole pad. Changing one
  // control in the copy leaves the other axes and buttons as they were.
  GamepadState pad = s.engine().input.gamepad();
  const std::string& what = s.arg(0);
  if (what == "connect" || what == "disconnect") {
    s.expectArgs(1, 1);
    // Both connecting and disconnecting start from a default state, so axis values and held
    // buttons from before are dropped.
    pad = GamepadState{};
    pad.connected = what == "connect";
  } else if (what == "axis") {
    s.expectArgs(3, 3);
    static const char* const kAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
    int axis = -1;
    // The position in the table is used as the axis index, so kAxes must hold one name for each
    // GamepadAxis value, in the same order. A new axis needs a new entry here, or the loop reads
    // past the table.
    for (int i = 0; i < static_cast<int>(GamepadAxis::Count); ++i)
      if (s.arg(1) == kAxes[i]) axis = i;
    if (axis < 0) s.error("no gamepad axis is called '" + s.arg(1) + "' (LeftX LeftY RightX RightY LeftTrigger RightTrigger)");
    if (!pad.connected) s.error("no gamepad is connected: gamepad connect first");
    pad.axes[axis] = s.number(2);
  } else if (what == "button") {
    s.expectArgs(3, 3);
    static const char* const kButtons[] = {"A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
                                           "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
    int button = -1;
    // The same rule as for the axes: kButtons must match GamepadButton in order and length, since
    // the position found becomes the bit number.
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
      if (s.arg(1) == kButtons[i]) button = i;
    if (button < 0) s.error("no gamepad button is called '" + s.arg(1) + "' (A B X Y Back Start ... DpadLeft DpadRight)");
    if (!pad.connected) s.error("no gamepad is connected: gamepad connect first");
    if (s.arg(2) != "down" && s.arg(2) != "up") s.error("expected down or up after the button, got '" + s.arg(2) + "'");
    // One bit per button, the others untouched. X is at position 2, so its bit is 4: with A (bit
    // 1) held, X down gives 5 and X up gives 1 again.
    if (s.arg(2) == "down") pad.buttons |= 1u << button;
    else pad.buttons &= ~(1u << button);
  } else {
    s.error("expected connect, disconnect, axis or button after gamepad, got '" + what + "'");
  }
  // The connect, axis and button forms all end here, so each valid gamepad line takes one frame.
  s.engine().input.sendGamepad(pad);
  s.runFrames(1);
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("touch-begin", "touch-begin X Y", touchBegin);
  registerScriptCommand("touch-move", "touch-move X Y", touchMove);
  registerScriptCommand("touch-end", "touch-end", touchEnd);
  registerScriptCommand("touch-count", "touch-count N", touchCount);
  registerScriptCommand("key", "key NAME down|up|press", key);
  registerScriptCommand("gamepad", "gamepad connect|disconnect | gamepad axis NAME VALUE | gamepad button NAME down|up",
                        gamepad);
  return true;
}();

}  // namespace

}  // namespace eng
