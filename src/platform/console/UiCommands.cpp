// Interface commands: tap, hover, expect-text, expect-fill.
#include <cmath>

#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptValues.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycast.h"

namespace eng {

namespace {

std::string quote(const std::string& s) { return Value(s).toString(); }

// The centre of the interface element the command names, where a pointer would reach it.
Vec2 pointerAt(ScriptContext& s, const std::string& verb, const std::string& done) {
  Object& o = s.object(0);
  if (!UiLayout::rootCanvasOf(o))
    s.error(o.path() + " is not under a canvas: only interface elements can be " + done);
  if (!o.activeInHierarchy()) s.fail(o.path() + " active to " + verb, "inactive");
  const Vec2 at = UiLayout::frameOf(o).screenCenter();
  if (!UiRaycast::reaches(o, at)) {
    auto hit = UiRaycast::top(at);
    s.fail(o.path() + " under the pointer at " + Value(at).toString(), hit ? hit->object->path() : "nothing");
  }
  return at;
}

// Down at the element's centre, one frame, up, one frame: the click has happened when the
// next line runs, and the game saw the press for a frame as with a real tap.
void tap(ScriptContext& s) {
  s.expectArgs(1, 1);
  const Vec2 at = pointerAt(s, "tap", "tapped");
  Input& input = s.engine().input;
  input.sendTouchBegin(Input::kTapTouchId, at);
  s.runFrames(1);
  input.sendTouchEnd(Input::kTapTouchId, at);
  s.runFrames(1);
}

// The mouse, no button held, comes to rest over the element's centre; one frame.
void hover(ScriptContext& s) {
  s.expectArgs(1, 1);
  s.engine().input.sendMouseMove(pointerAt(s, "hover", "hovered"));
  s.runFrames(1);
}

void expectText(ScriptContext& s) {
  s.expectArgs(2, 2);
  const Object& o = s.object(0);
  const Text* text = o.get<Text>();
  if (!text) s.error(o.path() + " has no Text");
  if (text->text != s.arg(1)) s.fail(o.path() + " text " + quote(s.arg(1)), quote(text->text));
}

void expectFill(ScriptContext& s) {
  s.expectArgs(2, 3);
  const Object& o = s.object(0);
  const Image* image = o.get<Image>();
  if (!image) s.error(o.path() + " has no Image");
  const float want = s.number(1);
  const float tolerance = s.argCount() == 3 ? s.number(2) : kScriptTolerance;
  if (!(tolerance >= 0)) s.error("the tolerance must be zero or more");
  if (!(std::fabs(image->fillAmount() - want) <= tolerance))
    s.fail(o.path() + " fill " + Value(want).toString(), Value(image->fillAmount()).toString());
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("tap", "tap OBJ", tap);
  registerScriptCommand("hover", "hover OBJ", hover);
  registerScriptCommand("expect-text", "expect-text OBJ \"T\"", expectText);
  registerScriptCommand("expect-fill", "expect-fill OBJ F [TOL]", expectFill);
  return true;
}();

}  // namespace

}  // namespace eng
