/*
 * Collects touch, key and gamepad events as they are sent and turns them into one steady state per
 * frame. The send functions go through enqueue, which records the event when a tap is running and
 * appends it to queue_; beginFrame then clears the last frame's changes and hands the queue, in
 * order, to the apply overloads. An apply that returns false stops the intake, so that event and
 * those behind it stay queued for the next frame. The readers see only the resulting state, which
 * changes nowhere but in beginFrame.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordTap.h"

namespace eng {

namespace {

std::vector<std::string> makeKeyNames() {
  std::vector<std::string> n;
  for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
  for (int i = 1; i <= 12; ++i) n.push_back("F" + std::to_string(i));
  for (const char* k : {"Escape", "Space", "Enter", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
                        "PageDown", "Up", "Down", "Left", "Right", "LeftShift", "RightShift", "LeftControl",
                        "RightControl", "LeftAlt", "RightAlt", "Backquote", "Minus", "Equals", "Comma", "Period",
                        "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash"})
    n.emplace_back(k);
  return n;
}

std::string lowerCase(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values, which a plain char may hold, hence the step
  // through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Every name in lower case, to its own spelling: the game asks for keys every frame.
const std::unordered_map<std::string, std::string>& namesByLowerCase() {
  static const std::unordered_map<std::string, std::string> names = [] {
    std::unordered_map<std::string, std::string> m;
    // emplace keeps the first entry, so two names that differ only in case would both resolve to
    // the earlier one.
    for (const std::string& k : Input::keyNames()) m.emplace(lowerCase(k), k);
    return m;
  }();
  return names;
}

}  // namespace

Input& Input::current() { return Engine::current().input; }

const std::vector<std::string>& Input::keyNames() {
  static const std::vector<std::string> names = makeKeyNames();
  return names;
}

std::optional<std::string> Input::keyName(const std::string& name) {
  const auto& names = namesByLowerCase();
  const auto found = names.find(lowerCase(name));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

// ---------------------------------------------------------------------------------------------
// Feeding

void Input::sendTouchBegin(int id, Vec2 position) { enqueue(TouchEvent{TouchEvent::Begin, id, position}); }
void Input::sendTouchMove(int id, Vec2 position) { enqueue(TouchEvent{TouchEvent::Move, id, position}); }
void Input::sendTouchEnd(int id, Vec2 position) { enqueue(TouchEvent{TouchEvent::End, id, position}); }
// Without a position, apply leaves the touch's position and delta as they are.
void Input::sendTouchEnd(int id) { enqueue(TouchEvent{TouchEvent::End, id, std::nullopt}); }
void Input::sendMouseMove(Vec2 position) { sendTouchMove(kMouseTouchId, position); }

void Input::sendKeyDown(const std::string& name) {
  auto k = keyName(name);
  if (!k) {
    Log::error("Input: no key is called '" + name + "'");
    return;
  }
  // The canonical spelling is queued, so held_, down_ and up_ hold no other; contains() relies on
  // that.
  enqueue(KeyEvent{*k, true});
}

void Input::sendKeyUp(const std::string& name) {
  auto k = keyName(name);
  if (!k) {
    Log::error("Input: no key is called '" + name + "'");
    return;
  }
  enqueue(KeyEvent{*k, false});
}

void Input::sendGamepad(const GamepadState& state) { enqueue(state); }

void Input::enqueue(Event e) {
  if (outsideInputMuted()) return;
  // Recording happens when the event is sent, not when a frame takes it in, and must come before
  // the move below empties the event.
  if (RecordTap* tap = recordingTap()) {
    if (const auto* t = std::get_if<TouchEvent>(&e)) tap->touch(t->kind, t->id, t->position);
    else if (const auto* k = std::get_if<KeyEvent>(&e)) tap->key(k->name, k->down);
    else tap->gamepad(std::get<GamepadState>(e));
  }
  queue_.push_back(std::move(e));
}

// ---------------------------------------------------------------------------------------------
// Taking in a frame's events

void Input::beginFrame() {
  // Ended touches stay listed for one frame so readers can see them end. They must go before the
  // queue is applied: a Begin that waited for this id would otherwise be put off again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.onScreen(); }),
                 touches_.end());
  for (auto& t : touches_) {
    // Turning Began into Stationary is also what lets an End that waited behind its Begin be
    // accepted now.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  down_.clear();
  up_.clear();
  // Taken before the queue is applied, so the button readers and apply() compare against the
  // previous frame's end.
  padBefore_ = pad_;

  // In order, up to the first event that has to wait for the next frame.
  size_t taken = 0;
  while (taken < queue_.size() && std::visit([this](const auto& e) { return apply(e); }, queue_[taken])) ++taken;
  // With Begin and End of one finger queued together, Begin is applied, End returns false and
  // taken is 1, so End leads the queue next frame.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
}

// The pointer goes into touches_ and is invalid after anything is added or removed there.
Touch* Input::findTouch(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

bool Input::apply(const TouchEvent& e) {
  Touch* t = findTouch(e.id);
  // Done before the phase checks, so the pointer position follows moves made with no button held.
  if (e.id == kMouseTouchId && e.position) mouse_ = *e.position;
  switch (e.kind) {
    case TouchEvent::Begin:
      if (t && !t->onScreen()) return false;  // the same finger ended this frame: begin again next frame
      if (t) {
        Log::error("Input: touch " + std::to_string(e.id) + " began while it was already down");
        // Taken and dropped: waiting would block the queue for good, since the End that frees this
        // id would be behind it.
        return true;
      }
      // Begin and Move can be dereferenced here because only sendTouchEnd(id) queues an event
      // without a position.
      touches_.push_back(Touch{e.id, *e.position, {}, TouchPhase::Began});
      return true;
    case TouchEvent::Move:
      if (!t || !t->onScreen()) {
        if (e.id != kMouseTouchId) Log::error("Input: touch " + std::to_string(e.id) + " moved but is not down");
        return true;
      }
      // Moves add up within a frame: x going 10, 14, 20 gives a delta of 4 + 6 = 10.
      t->deltaPosition = t->deltaPosition + (*e.position - t->position);
      t->position = *e.position;
      // A touch that began this frame stays Began even if it also moved, so readers do not miss
      // the start.
      if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      return true;
    case TouchEvent::End:
      if (!t || !t->onScreen()) {
        Log::error("Input: touch " + std::to_string(e.id) + " ended but is not down");
        return true;
      }
      if (t->phase == TouchPhase::Began) return false;
      if (e.position) {
        t->deltaPosition = t->deltaPosition + (*e.position - t->position);
        t->position = *e.position;
      }
      t->phase = TouchPhase::Ended;
      return true;
  }
  return true;
}

bool Input::apply(const KeyEvent& e) {
  if (e.down) {
    // A press after a release in the same frame waits, and so does the reverse below, so no name
    // is in both down_ and up_.
    if (up_.count(e.name)) return false;
    if (held_.insert(e.name).second) down_.insert(e.name);  // a repeat of a held key changes nothing
  } else {
    if (down_.count(e.name)) return false;
    // Releasing a key that is not held changes nothing and does not show in up_.
    if (held_.erase(e.name)) up_.insert(e.name);
  }
  return true;
}

// A button may change once per frame. If bit 0 went from 0 to 1 this frame, a state with bit 0
// back at 0 gives 1 & 1 and waits. States that differ only in axes or in other buttons replace
// pad_ at once, so the last one taken wins.
bool Input::apply(const GamepadState& s) {
  uint32_t changedThisFrame = pad_.buttons ^ padBefore_.buttons;
  if (changedThisFrame & (s.buttons ^ pad_.buttons)) return false;
  pad_ = s;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reading

int Input::touchesOnScreen() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.onScreen(); }));
}

// Also finds a touch in the frame it ended; null for an unknown id. Do not keep the pointer past
// the next beginFrame.
const Touch* Input::touch(int id) const {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

// Exact names first: the game asks every frame with canonical names.
bool Input::contains(const std::set<std::string>& keys, const std::string& name) {
  if (keys.empty()) return false;
  if (keys.count(name)) return true;
  auto k = keyName(name);
  // The second lookup is skipped when the name was already canonical; an unknown name reads as not
  // pressed, without a log line.
  return k && *k != name && keys.count(*k);
}

bool Input::key(const std::string& name) const { return contains(held_, name); }
bool Input::keyDown(const std::string& name) const { return contains(down_, name); }
bool Input::keyUp(const std::string& name) const { return contains(up_, name); }

}  // namespace eng
