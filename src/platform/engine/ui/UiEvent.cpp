/*
 * Resolves a binding's names to an operation when the event fires, calls it, and converts bindings
 * to and from lists. Names are looked up on each call, so a wrong one shows up as a logged error
 * at that point, not when the binding is read.
 */
#include "platform/engine/ui/UiEvent.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

void callBinding(const EventBinding& b, const std::string& owner, const ValueList& eventArgs) {
  const std::string call = b.component + "." + b.operation;
  Object* target = b.target.get();
  auto fail = [&](const std::string& why) {
    Log::error(owner + ": cannot call " + call + (target ? " on " + target->path() : std::string()) + ": " + why);
  };
  const TypeInfo* type = Reflection::find(b.component);
  if (!type) return fail("no class " + b.component + " is registered");
  const OpInfo* op = type->op(b.operation);
  if (!op) return fail(b.component + " has no operation " + b.operation);
  Component* self = nullptr;
  // A static operation runs without a component, so a missing target is an error only for the
  // others.
  if (!op->isStatic) {
    if (!target) return fail("its target object is missing (never set, or destroyed)");
    self = findComponentOf(target, type->type);
    if (!self) return fail("the object has no " + b.component);
  }
  ValueList args;
  // A fixed argument wins over the event's values. Otherwise the counts must match: a slider's one
  // float reaches a one-parameter operation, while an operation with none gets an empty list.
  if (!b.argument.isNone()) args.push_back(b.argument);
  else if (op->params.size() == eventArgs.size()) args = eventArgs;
  if (std::string err = callOperation(self, *op, args); !err.empty()) fail(err);
}

Value FieldCodec<EventBinding>::to(const EventBinding& b) {
  ValueList l{Value(b.target.get()), Value(b.component), Value(b.operation)};
  // Left out when there is none, so the list has three or four items, the lengths that from
  // accepts.
  if (!b.argument.isNone()) l.push_back(b.argument);
  return l;
}

std::string FieldCodec<EventBinding>::from(const Value& v, EventBinding& out) {
  static const std::string kShape = "expected [object, \"Class\", \"operation\"] with an optional argument";
  auto l = v.as<ValueList>();
  if (!l || l->size() < 3 || l->size() > 4) return kShape;
  // Filled separately and moved into out at the end, so a refused list leaves out unchanged.
  EventBinding b;
  if (std::string err = FieldCodec<Ref<Object>>::from((*l)[0], b.target); !err.empty()) return kShape + ": " + err;
  auto component = (*l)[1].as<std::string>();
  auto operation = (*l)[2].as<std::string>();
  if (!component || !operation) return kShape;
  b.component = *component;
  b.operation = *operation;
  if (l->size() == 4) b.argument = (*l)[3];
  out = std::move(b);
  return {};
}

}  // namespace eng
