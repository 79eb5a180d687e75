#include "platform/engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycast.h"

namespace eng {

namespace {

Ref<Button> g_focused;
uint64_t g_movedIn = 0;  // the frame a key last moved the focus in, plus one (0: never)
int g_stickHeld = -1;    // the direction (index into the moves) the left stick is pushed to
Vec2 g_mouseBefore;      // where the mouse was in the last frame
constexpr float kStickPush = 0.6f;

bool inside(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

struct Candidate {
  Button* button;
  Vec2 centre;
};

// The topmost group and its buttons that can be clicked, both in draw order.
FocusGroup* topGroup(const std::vector<UiElement>& order) {
  FocusGroup* top = nullptr;
  for (const UiElement& e : order)
    if (auto* g = e.object->get<FocusGroup>(); g && g->isActiveAndEnabled()) top = g;
  return top;
}

// A tap at the button's centre would reach it: nothing that takes pointers lies over it (a
// locked level's lock takes the key as it takes the tap).
bool reachable(const Button& b, Vec2 centre, const std::vector<UiElement>& order) {
  return UiRaycast::buttonAt(order, centre) == &b;
}

// The button of `e` when the keys may focus it in `group`: clickable, laid out, in the group.
Button* focusable(const UiElement& e, const FocusGroup& group, const std::vector<UiElement>& order) {
  auto* b = e.object->get<Button>();
  if (!b || !b->isActiveAndEnabled() || !b->interactable() || !inside(*e.object, group.object())) return nullptr;
  if (e.frame.rectSize.x <= 0 || e.frame.rectSize.y <= 0 || std::fabs(e.frame.toScreen.determinant()) < 1e-6f) return nullptr;
  return reachable(*b, e.frame.screenCenter(), order) ? b : nullptr;
}

std::vector<Candidate> buttonsOf(const FocusGroup& group, const std::vector<UiElement>& order) {
  std::vector<Candidate> out;
  for (const UiElement& e : order)
    if (Button* b = focusable(e, group, order)) out.push_back({b, e.frame.screenCenter()});
  return out;
}

// The nearest candidate in the direction, distance along it counting less than across it.
Button* next(const std::vector<Candidate>& all, Vec2 from, Vec2 dir) {
  Button* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const Candidate& c : all) {
    const Vec2 d = c.centre - from;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    const float cost = along + 2 * across;
    if (cost < bestCost) {
      bestCost = cost;
      best = c.button;
    }
  }
  return best;
}

// The mouse moved onto a button of the top group: that button takes the focus.
void focusUnderMouse(const std::vector<UiElement>& order, Vec2 mouse) {
  FocusGroup* group = topGroup(order);
  Button* under = group ? UiRaycast::buttonAt(order, mouse) : nullptr;
  if (!under) return;
  for (const UiElement& e : order)
    if (e.object == &under->object()) {
      if (focusable(e, *group, order)) g_focused = under;
      return;
    }
}

}  // namespace

Button* UiFocus::resolve(const std::vector<UiElement>& order) {
  FocusGroup* group = topGroup(order);
  if (!group) return g_focused = nullptr, nullptr;
  // The painter asks every frame: the focused button is checked alone while it stays valid.
  if (const Button* focused = g_focused.get())
    for (const UiElement& e : order)
      if (e.object == &focused->object()) {
        if (focusable(e, *group, order)) return g_focused.get();
        break;
      }
  const std::vector<Candidate> buttons = buttonsOf(*group, order);
  g_focused = buttons.empty() ? nullptr : buttons.front().button;
  return g_focused.get();
}

void UiFocus::focus(Button& b) { g_focused = &b; }

Button* UiFocus::movedTo() { return g_movedIn == Engine::current().time().frame + 1 ? g_focused.get() : nullptr; }

void UiFocus::update() {
  const Input& in = Engine::current().input;
  auto pressed = [&](const char* key, GamepadButton pad) { return in.keyDown(key) || in.gamepadButtonDown(pad); };
  const struct {
    const char* key;
    GamepadButton pad;
    Vec2 dir;
  } moves[] = {{"Up", GamepadButton::DpadUp, {0, 1}},
               {"Down", GamepadButton::DpadDown, {0, -1}},
               {"Left", GamepadButton::DpadLeft, {-1, 0}},
               {"Right", GamepadButton::DpadRight, {1, 0}}};
  const bool confirm = pressed("Enter", GamepadButton::A);
  const bool back = pressed("Escape", GamepadButton::B);
  const Vec2* dir = nullptr;
  for (const auto& m : moves)
    if (pressed(m.key, m.pad)) dir = &m.dir;
  // The left stick moves once each time it is pushed out to a side, like a d-pad press.
  const float sx = in.gamepad().axis(GamepadAxis::LeftX), sy = in.gamepad().axis(GamepadAxis::LeftY);
  int stick = -1;
  if (std::max(std::fabs(sx), std::fabs(sy)) >= kStickPush)
    stick = std::fabs(sy) >= std::fabs(sx) ? (sy > 0 ? 0 : 1) : (sx < 0 ? 2 : 3);
  if (stick >= 0 && stick != g_stickHeld && !dir) dir = &moves[stick].dir;
  g_stickHeld = stick;
  // The mouse moved: what it points at is what Enter confirms and where the arrows go on from.
  const Vec2 mouse = in.mousePosition();
  const bool hovered = mouse != g_mouseBefore;
  g_mouseBefore = mouse;
  if (!confirm && !dir && !back && !hovered) return;

  const std::vector<UiElement> order = UiLayout::drawOrder();
  if (hovered) focusUnderMouse(order, mouse);
  if (!confirm && !dir && !back) return;
  if (back) {
    FocusGroup* group = topGroup(order);
    Button* cancel = group ? group->cancel.get() : nullptr;
    if (cancel && cancel->isActiveAndEnabled() && cancel->interactable()) cancel->click();
    return;
  }
  Button* current = resolve(order);
  if (!current) return;
  if (dir) {
    const std::vector<Candidate> buttons = buttonsOf(*topGroup(order), order);
    // One step a press: the button moved to is further on in the list, and must not move on.
    const auto at = std::find_if(buttons.begin(), buttons.end(), [&](const Candidate& c) { return c.button == current; });
    if (at != buttons.end())
      if (Button* b = next(buttons, at->centre, *dir)) {
        g_focused = current = b;
        g_movedIn = Engine::current().time().frame + 1;
      }
  }
  if (confirm) current->click();
}

ENG_REGISTER_TYPE(FocusGroup);

void FocusGroup::reflect(TypeBuilder<FocusGroup>& t) { t.field("cancel", &FocusGroup::cancel); }

}  // namespace eng
