// Reflected members: set, expect, print, call.
#include <limits>

#include "platform/console/ScriptAddress.h"
#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptValues.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {

// Upper bound for expectArgs where the number of value tokens depends on the addressed member. The
// exact count is then checked against its type or parameters.
constexpr size_t kAny = std::numeric_limits<size_t>::max();

// Builds the parameter list shown in call's count errors, such as "(A, B)" for two types; no
// parameters give "()".
std::string parameterList(const OpInfo& op) {
  std::string s;
  for (size_t i = 0; i < op.params.size(); ++i) s += (i ? ", " : "") + std::string(valueTypeName(op.params[i]));
  return "(" + s + ")";
}

// Operations check argument types strictly: references must be of the parameter's kind.
Value asArgument(ScriptContext& s, ValueType param, Value v, const std::string& token) {
  // An object parameter also takes a component, which is swapped for the object it sits on. A null
  // component and a none value both become a null typed as Object*, because an untyped null would
  // not match the parameter's kind.
  if (param == ValueType::Object) {
    if (auto c = v.as<Component*>()) return Value(*c ? &(*c)->object() : static_cast<Object*>(nullptr));
    if (v.isNone()) return Value(static_cast<Object*>(nullptr));
  } else if (param == ValueType::Component) {
    if (v.isNone()) return Value(static_cast<Component*>(nullptr));
    // There may be several components on an object, so none is picked on the script's behalf.
    if (v.as<Object*>()) s.error("'" + token + "' is an object; name one of its components (/Path.ClassName)");
  }
  return v;
}

// Hands the tokens after the address to the parameters in order, each taking scriptArity tokens.
// With parameters of 3 and 1 tokens, next goes 1, 4, 5, so exactly 5 arguments must be present,
// the address included.
void call(ScriptContext& s) {
  s.expectArgs(1, kAny);
  const ScriptAddress a = resolveScriptAddress(s.arg(0));
  if (a.kind != ScriptAddress::Kind::Operation) s.error("'" + a.text + "' is not an operation");
  const OpInfo& op = *a.op;
  // Built before the loop because both too few and too many tokens report it. The count leaves out
  // the address.
  const std::string arity =
      "'" + a.text + "' takes " + parameterList(op) + ", got " + std::to_string(s.argCount() - 1) + " token(s)";
  ValueList args;
  size_t next = 1;
  for (ValueType param : op.params) {
    const size_t n = scriptArity(param);
    if (n == 0) s.error("'" + a.text + "' takes a list, which scripts cannot pass");
    if (next + n > s.argCount()) s.error(arity);
    std::vector<std::string> tokens;
    for (size_t i = 0; i < n; ++i) tokens.push_back(s.arg(next + i));
    Value v;
    try {
      v = parseScriptValue(param, ValueType::None, tokens, findScriptReference);
    } catch (const ScriptInputError& e) {
      // The parser knows only the value, so the parameter's number, counted from 1, and the
      // address are added here.
      s.error("bad argument " + std::to_string(args.size() + 1) + " for '" + a.text + "': " + e.why);
    }
    args.push_back(asArgument(s, param, std::move(v), s.arg(next)));
    next += n;
  }
  // Tokens left over after the last parameter are an error too.
  if (next != s.argCount()) s.error(arity);
  Value result;
  if (std::string why = callOperation(a.component, op, args, &result); !why.empty()) s.error(why);
  if (!result.isNone()) s.print(a.text + " returned " + result.toString());
}

void expect(ScriptContext& s) {
  s.expectArgs(1, kAny);
  const ScriptAddress a = resolveScriptAddress(s.arg(0));
  if (a.kind == ScriptAddress::Kind::Operation) s.error("'" + a.text + "' is an operation: run it with call");
  std::vector<std::string> tokens = s.argsFrom(1);
  float tolerance = kScriptTolerance;
  // A tolerance is recognised by count alone: a numeric type with exactly one token too many. For
  // a one-token type, "5 0.1" compares with 5 within 0.1. For other types the extra token stays
  // and goes to the value parser.
  if (isScriptNumeric(a.type()) && tokens.size() == scriptArity(a.type()) + 1) {
    tolerance = s.number(s.argCount() - 1);
    if (tolerance < 0) s.error("the tolerance must be zero or more");
    tokens.pop_back();
  }
  const Value expected = parseScriptValueFor(a, tokens);
  const Value got = readScriptAddress(a);
  if (!sameScriptValue(expected, got, tolerance, a.holdsAngles()))
    s.fail(a.text + " = " + expected.toString(), got.toString());
}

// The initialiser runs during static initialisation and registers the commands as a side effect;
// the variable itself is never read.
[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("set", "set ADDR VALUE", [](ScriptContext& s) {
    s.expectArgs(1, kAny);
    s.write(s.arg(0), s.argsFrom(1));
  });
  registerScriptCommand("expect", "expect ADDR VALUE [TOL]", expect);
  registerScriptCommand("print", "print ADDR", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    s.print(s.arg(0) + " = " + s.read(s.arg(0)).toString());
  });
  registerScriptCommand("call", "call ADDR.op [ARGS]", call);
  return true;
}();

}  // namespace

}  // namespace eng
