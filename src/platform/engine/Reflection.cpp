/*
 * Stores the reflection tables and does the checking around them. Each TypeInfo lives once in a
 * deque, and two hash maps point into it, one by class name and one by C++ type. Lookups by
 * component go through the dynamic type, reference fields are matched against the registered
 * bases, and callOperation checks arguments before they reach the stored call.
 */
#include "platform/engine/Reflection.h"

#include <deque>

#include "platform/engine/Object.h"

namespace eng {

namespace {
// A deque keeps TypeInfo addresses stable as types are added.
std::deque<TypeInfo>& types() {
  // Function-local statics are built on first use, so registration from static initialisers in
  // other .cpp files works whatever order those run in.
  static std::deque<TypeInfo> t;
  return t;
}
// Hashed: every component of every document is looked up by its class name.
std::unordered_map<std::string, TypeInfo*>& byName() {
  static std::unordered_map<std::string, TypeInfo*> m;
  return m;
}
std::unordered_map<std::type_index, TypeInfo*>& byType() {
  static std::unordered_map<std::type_index, TypeInfo*> m;
  return m;
}
}  // namespace

const FieldInfo* TypeInfo::field(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

TypeInfo& Reflection::add(TypeInfo info) {
  // A type registered again gets its first table back, and the new name is not entered in byName.
  if (auto it = byType().find(info.type); it != byType().end()) return *it->second;
  types().push_back(std::move(info));
  TypeInfo* t = &types().back();
  byName()[t->name] = t;
  byType()[t->type] = t;
  return *t;
}

const TypeInfo* Reflection::find(const std::string& name) {
  auto it = byName().find(name);
  return it == byName().end() ? nullptr : it->second;
}

const TypeInfo* Reflection::find(std::type_index t) {
  auto it = byType().find(t);
  return it == byType().end() ? nullptr : it->second;
}

const TypeInfo* Reflection::of(const Component& c) { return find(std::type_index(typeid(c))); }

std::vector<const TypeInfo*> Reflection::all() {
  std::vector<const TypeInfo*> out;
  for (auto& t : types()) out.push_back(&t);
  return out;
}

Component* findComponentOf(Object* o, std::type_index t) {
  for (auto& c : o->components())
    if (castComponent(c.get(), t)) return c.get();
  return nullptr;
}

Component* castComponent(Component* c, std::type_index t) {
  if (!c) return nullptr;
  // typeid of the dereferenced component gives its dynamic class, so an exact match needs no
  // table.
  if (std::type_index(typeid(*c)) == t) return c;
  // Base-class references: walk the registered casts of the component's class.
  const TypeInfo* info = Reflection::of(*c);
  if (info)
    for (auto& b : info->bases)
      if (b == t) return c;
  return nullptr;
}

std::string FieldCodec<Ref<Object>>::from(const Value& v, Ref<Object>& out) {
  if (v.isNone()) {
    out = nullptr;
    return {};
  }
  if (auto p = v.as<Object*>()) {
    out = *p;
    return {};
  }
  if (auto c = v.as<Component*>()) {
    // A component given to an object field stands for the object it sits on.
    out = *c ? &(*c)->object() : nullptr;
    return {};
  }
  return "expected an object";
}

std::string callOperation(Component* self, const OpInfo& op, const ValueList& args, Value* result) {
  if (args.size() != op.params.size())
    return op.name + " takes " + std::to_string(op.params.size()) + " argument(s), got " +
           std::to_string(args.size());
  ValueList converted = args;
  for (size_t i = 0; i < args.size(); ++i) {
    ValueType want = op.params[i];
    ValueType got = args[i].type();
    if (want == got) continue;
    // Int to Float is the one conversion made: 3 becomes 3.0f, while 3.0f for an Int parameter is
    // refused.
    if (want == ValueType::Float && got == ValueType::Int) {
      converted[i] = static_cast<float>(*args[i].as<int>());
      continue;
    }
    return op.name + " argument " + std::to_string(i + 1) + ": expected " + valueTypeName(want) + ", got " +
           valueTypeName(got);
  }
  // Static operations ignore self, so null is accepted for them.
  if (!op.isStatic && !self) return op.name + ": no instance to call it on";
  Value r = op.call(self, converted);
  if (result) *result = std::move(r);
  return {};
}

}  // namespace eng
