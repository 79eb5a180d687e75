// Scene-object state: expect-active, expect-inactive, expect-pos, expect-euler, expect-scale.
#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptValues.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {

// Serves both expect-active and expect-inactive. The flag also indexes the names: with wanted
// true, a failure reports state[1], "active", as expected and state[0], "inactive", as found.
void expectActive(ScriptContext& s, bool wanted) {
  s.expectArgs(1, 1);
  const Object& o = s.object(0);
  const char* state[] = {"inactive", "active"};
  if (o.activeInHierarchy() != wanted) s.fail(o.path() + " " + state[wanted], state[!wanted]);
}

// Shared by the position, euler and scale checks. The getter is a plain function pointer, so the
// lambdas passed in must not capture anything.
void expectVector(ScriptContext& s, const char* what, Vec3 (*get)(const Object&), bool angles) {
  // The object, three numbers and an optional tolerance; the fifth argument is read only when it
  // is there.
  s.expectArgs(4, 5);
  const Object& o = s.object(0);
  const Vec3 want{s.number(1), s.number(2), s.number(3)};
  const float tolerance = s.argCount() == 5 ? s.number(4) : kScriptTolerance;
  if (tolerance < 0) s.error("the tolerance must be zero or more");
  const Vec3 got = get(o);
  // The angles flag is true only for euler and is passed on so that the comparison knows the
  // numbers are angles.
  if (!sameScriptValue(want, got, tolerance, angles))
    s.fail(o.path() + " " + what + " " + Value(want).toString(), Value(got).toString());
}

// Filled in during static initialisation; running the initialiser is what makes these commands
// known.
[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("expect-active", "expect-active OBJ", [](ScriptContext& s) { expectActive(s, true); });
  registerScriptCommand("expect-inactive", "expect-inactive OBJ", [](ScriptContext& s) { expectActive(s, false); });
  registerScriptCommand("expect-pos", "expect-pos OBJ X Y Z [TOL]", [](ScriptContext& s) {
    expectVector(
        s, "position", [](const Object& o) { return o.position(); }, false);
  });
  registerScriptCommand("expect-euler", "expect-euler OBJ X Y Z [TOL]", [](ScriptContext& s) {
    expectVector(
        s, "euler", [](const Object& o) { return o.euler(); }, true);
  });
  registerScriptCommand("expect-scale", "expect-scale OBJ X Y Z [TOL]", [](ScriptContext& s) {
    expectVector(
        s, "scale", [](const Object& o) { return o.localScale(); }, false);
  });
  return true;
}();

}  // namespace

}  // namespace eng
