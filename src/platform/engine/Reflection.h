// One reflection table per behaviour class: its fields and operations by their game names.
// The same table serves scene authoring, buttons bound by name, delayed calls and the console.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Value.h"

namespace eng {

class Component;
class Object;

// The closures cast the component to the table's class without checking it, so pass a component of
// that class or of one derived from it. Static fields ignore the component, and null will do.
struct FieldInfo {
  std::string name;
  ValueType type = ValueType::None;
  ValueType elementType = ValueType::None;  // for lists
  bool isStatic = false;
  bool isReference = false;  // holds objects or components (remapped when copied)
  std::function<Value(const Component*)> get;
  // Returns an empty string on success, else why the value does not fit.
  std::function<std::string(Component*, const Value&)> set;
};

// The stored call checks neither the number of arguments nor their types; callOperation does both
// before it runs this.
struct OpInfo {
  std::string name;
  std::vector<ValueType> params;
  bool isStatic = false;
  bool isRoutine = false;  // calling it starts a timed sequence on the instance
  std::function<Value(Component*, const ValueList&)> call;
};

// An empty function here means the class lacks that ability: create needs a default constructor,
// clone a copy constructor, and instance a call to TypeBuilder::instance. Test each before calling
// it.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::function<Component*()> instance;  // the registered single instance, if the class has one
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<std::type_index> bases;  // reflected base classes a reference field may name

  // Both lookups return the first entry of that name, or null. The pointer leads into a vector, so
  // adding further entries to the table can invalidate it.
  const FieldInfo* field(const std::string& n) const;
  const OpInfo* op(const std::string& n) const;
};

class Reflection {
 public:
  // Uses T::reflect to fill the table, so T must offer a static reflect that accepts a
  // TypeBuilder<T>.
  template <typename T>
  static TypeInfo& registerType(const std::string& name);

  static const TypeInfo* find(const std::string& name);
  static const TypeInfo* find(std::type_index t);
  // Looks up the dynamic class of c, and gives null if exactly that class was not registered, even
  // when a base of it was.
  static const TypeInfo* of(const Component& c);
  static std::vector<const TypeInfo*> all();

 private:
  static TypeInfo& add(TypeInfo info);
};

// ---------------------------------------------------------------------------------------------
// Field codecs: how a C++ field type maps to a Value.

template <typename F, typename = void>
struct FieldCodec;

// In every codec, to turns the C++ value into a Value, and from writes out and returns an empty
// string, or returns the reason and leaves out as it was.
template <>
struct FieldCodec<bool> {
  static constexpr ValueType type = ValueType::Bool;
  static Value to(bool v) { return v; }
  static std::string from(const Value& v, bool& out) {
    if (auto p = v.as<bool>()) { out = *p; return {}; }
    return "expected bool";
  }
};
template <>
struct FieldCodec<int> {
  static constexpr ValueType type = ValueType::Int;
  static Value to(int v) { return v; }
  static std::string from(const Value& v, int& out) {
    if (auto p = v.as<int>()) { out = *p; return {}; }
    return "expected int";
  }
};
// Accepts an int as well, so a whole number written as 2 fits a float field as 2.0f. The int codec
// does not take a float in return, since that could drop a fraction.
template <>
struct FieldCodec<float> {
  static constexpr ValueType type = ValueType::Float;
  static Value to(float v) { return v; }
  static std::string from(const Value& v, float& out) {
    if (auto p = v.as<float>()) { out = *p; return {}; }
    if (auto p = v.as<int>()) { out = static_cast<float>(*p); return {}; }
    return "expected float";
  }
};
template <>
struct FieldCodec<std::string> {
  static constexpr ValueType type = ValueType::String;
  static Value to(const std::string& v) { return v; }
  static std::string from(const Value& v, std::string& out) {
    if (auto p = v.as<std::string>()) { out = *p; return {}; }
    return "expected string";
  }
};
// Shared by types that a Value holds directly. The error text gets its type name from a
// default-made T, so T must be default constructible; the type constant is left to each
// specialisation.
template <typename T>
struct SimpleCodec {
  static Value to(const T& v) { return v; }
  static std::string from(const Value& v, T& out) {
    if (auto p = v.as<T>()) { out = *p; return {}; }
    return std::string("expected ") + valueTypeName(Value(T{}).type());
  }
};
template <>
struct FieldCodec<Vec2> : SimpleCodec<Vec2> { static constexpr ValueType type = ValueType::Vec2; };
template <>
struct FieldCodec<Vec3> : SimpleCodec<Vec3> { static constexpr ValueType type = ValueType::Vec3; };
template <>
struct FieldCodec<Color> : SimpleCodec<Color> { static constexpr ValueType type = ValueType::Color; };

// Defined in Object.h to avoid a cycle; declared here for the codecs.
Component* findComponentOf(Object* o, std::type_index t);
// Returns c itself when its class is t or lists t among its reflected bases, else null. An
// inheritance not declared with TypeBuilder::base is therefore not seen.
Component* castComponent(Component* c, std::type_index t);

template <>
struct FieldCodec<Ref<Object>> {
  static constexpr ValueType type = ValueType::Object;
  static Value to(const Ref<Object>& r) { return r.get(); }
  static std::string from(const Value& v, Ref<Object>& out);
};

// Takes a component or an object. An object is searched for its first component that fits T, so a
// field can be filled by naming the object alone.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, Object>>> {
  static constexpr ValueType type = ValueType::Component;
  static Value to(const Ref<T>& r) { return static_cast<Component*>(r.get()); }
  static std::string from(const Value& v, Ref<T>& out) {
    if (v.isNone()) { out = nullptr; return {}; }
    Component* c = nullptr;
    // The cast is checked here against the reflection tables, which is what makes the plain
    // static_cast to T further down valid.
    if (auto p = v.as<Component*>()) c = *p ? castComponent(*p, typeid(T)) : nullptr;
    else if (auto o = v.as<Object*>()) c = *o ? findComponentOf(*o, typeid(T)) : nullptr;
    else return "expected a reference";
    // No match is an error, with one exception: a Value holding a null Component* passes and
    // clears the reference.
    if (!c && !(v.as<Component*>() && !*v.as<Component*>())) return "the object has no component of the field's type";
    out = static_cast<T*>(c);
    return {};
  }
};

// Converts element by element with the codec of E, so lists of references and nested lists work as
// well.
template <typename E>
struct FieldCodec<std::vector<E>> {
  static constexpr ValueType type = ValueType::List;
  static constexpr ValueType element = FieldCodec<E>::type;
  static Value to(const std::vector<E>& v) {
    ValueList l;
    l.reserve(v.size());
    for (const auto& e : v) l.push_back(FieldCodec<E>::to(e));
    return l;
  }
  static std::string from(const Value& v, std::vector<E>& out) {
    auto p = v.as<ValueList>();
    if (!p) return "expected a list";
    // Elements are decoded into a temporary, so one bad element leaves the field's old list whole.
    // Reading 1, 2 and a string into a list of int gives "element 2: expected int", counting from
    // 0.
    std::vector<E> tmp(p->size());
    for (size_t i = 0; i < p->size(); ++i) {
      std::string err = FieldCodec<E>::from((*p)[i], tmp[i]);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
    out = std::move(tmp);
    return {};
  }
};

// True when a field holds objects or components. A list reports its type as List, so the
// specialisation for vectors looks through to the element type instead.
template <typename F>
constexpr bool isReferenceField = FieldCodec<F>::type == ValueType::Object || FieldCodec<F>::type == ValueType::Component;
template <typename E>
constexpr bool isReferenceField<std::vector<E>> = isReferenceField<E>;

// ---------------------------------------------------------------------------------------------
// Argument decoding for operations.

template <typename A>
struct ArgCodec {
  using D = std::decay_t<A>;
  // Decayed first, so a parameter declared as const std::string& uses the std::string codec and is
  // passed from a local copy.
  static constexpr ValueType type = FieldCodec<D>::type;
  static D get(const Value& v) {
    D out{};
    // The error text is dropped and a value that does not fit leaves a default D. Matching value
    // types are not enough for references: a component of the wrong class arrives as a null Ref.
    FieldCodec<D>::from(v, out);
    return out;
  }
};

// Fills one TypeInfo from inside T::reflect. Each call appends an entry whose closures hide the
// C++ types behind Value, and returns the builder so that calls can be chained.
template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename C, typename F>
  TypeBuilder& field(const std::string& name, F C::*member) {
    // C may be a base of T, because a base class's reflect runs with the derived class's builder
    // and passes pointers to its own members.
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<F>::type;
    if constexpr (FieldCodec<F>::type == ValueType::List) f.elementType = FieldCodec<F>::element;
    f.isReference = isReferenceField<F>;
    // The closure stores a member pointer and no object, so one table serves every instance.
    f.get = [member](const Component* c) { return FieldCodec<F>::to(static_cast<const T*>(c)->*member); };
    f.set = [member](Component* c, const Value& v) { return FieldCodec<F>::from(v, static_cast<T*>(c)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Captures the address of the variable, which must live as long as the table; a static member
  // does. Reads and writes ignore the component.
  template <typename F>
  TypeBuilder& staticField(const std::string& name, F* var) {
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<F>::type;
    if constexpr (FieldCodec<F>::type == ValueType::List) f.elementType = FieldCodec<F>::element;
    f.isStatic = true;
    f.get = [var](const Component*) { return FieldCodec<F>::to(*var); };
    f.set = [var](Component*, const Value& v) { return FieldCodec<F>::from(v, *var); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through the class's accessors, for values with rules (clamping,
  // change notifications, enumerations by name). A setter returning a string reports why a
  // value was refused; an empty string means it was taken.
  template <typename C, typename G, typename S, typename R>
  TypeBuilder& property(const std::string& name, G (C::*get)() const, R (C::*set)(S)) {
    using F = std::decay_t<G>;
    // Getter and setter must agree on the type once const and reference are removed, since one
    // codec and one ValueType serve both directions.
    static_assert(std::is_base_of_v<C, T> && std::is_same_v<F, std::decay_t<S>>);
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<F>::type;
    if constexpr (FieldCodec<F>::type == ValueType::List) f.elementType = FieldCodec<F>::element;
    f.isReference = isReferenceField<F>;
    f.get = [get](const Component* c) { return FieldCodec<F>::to((static_cast<const T*>(c)->*get)()); };
    f.set = [set](Component* c, const Value& v) -> std::string {
      // Decoded into a local first, so the setter does not run for a value of the wrong type, and
      // its own rules see a proper F.
      F value{};
      std::string err = FieldCodec<F>::from(v, value);
      if (!err.empty()) return err;
      if constexpr (std::is_same_v<R, std::string>) {
        return (static_cast<T*>(c)->*set)(value);
      } else {
        (static_cast<T*>(c)->*set)(value);
        return {};
      }
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A read-only field computed from the object (e.g. a private counter shown to the console).
  template <typename F>
  TypeBuilder& readOnly(const std::string& name, std::function<F(const T&)> get) {
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<F>::type;
    f.get = [get](const Component* c) { return FieldCodec<F>::to(get(*static_cast<const T*>(c))); };
    // The setter refuses instead of being left empty, so code that writes fields can call it
    // without a test and gets a reason back.
    f.set = [](Component*, const Value&) { return std::string("the field is read-only"); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <typename C, typename R, typename... A>
  TypeBuilder& op(const std::string& name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    OpInfo o;
    o.name = name;
    o.params = {ArgCodec<A>::type...};
    // Taken from the return type: a member returning Routine is started on the component when
    // called, and its caller gets an empty Value at once.
    o.isRoutine = std::is_same_v<R, Routine>;
    // The name is captured too, because a routine is started under its operation's name and can
    // then be stopped by it.
    o.call = [fn, name](Component* c, const ValueList& args) -> Value {
      return invokeMember(static_cast<T*>(c), fn, name, args, std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  // A const member that answers something (a query by name, e.g. an animator's parameter).
  template <typename C, typename R, typename... A>
  TypeBuilder& op(const std::string& name, R (C::*fn)(A...) const) {
    // A void result is rejected at compile time, as the answer is turned straight into a Value.
    static_assert(std::is_base_of_v<C, T> && !std::is_void_v<R>);
    OpInfo o;
    o.name = name;
    o.params = {ArgCodec<A>::type...};
    o.call = [fn](Component* c, const ValueList& args) -> Value {
      return callConst(static_cast<const T*>(c), fn, args, std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  template <typename R, typename... A>
  TypeBuilder& staticOp(const std::string& name, R (*fn)(A...)) {
    OpInfo o;
    o.name = name;
    o.params = {ArgCodec<A>::type...};
    o.isStatic = true;
    // The component is ignored, and isStatic lets callOperation accept a null one.
    o.call = [fn](Component*, const ValueList& args) -> Value {
      return callStatic(fn, args, std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(o));
    return *this;
  }

  // Declares a reflected base class: its fields and operations are inherited, and a
  // reference field of the base type accepts this class.
  template <typename B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.bases.push_back(typeid(B));
    // Runs the base's reflect on this same builder, so its entries are copied into T's table and
    // the bases it declares are added as well. Lookups take the first match, so an entry added
    // before this call hides an inherited one of the same name.
    B::reflect(*this);
    return *this;
  }

  // The class's registered single instance (its static `instance` field).
  TypeBuilder& instance(Ref<T>* slot) {
    // The slot is read at each call, not now, so the result follows a change of instance and is
    // null once the instance is destroyed.
    info_.instance = [slot]() -> Component* { return slot->get(); };
    FieldInfo f;
    f.name = "instance";
    f.type = ValueType::Component;
    f.isStatic = true;
    f.get = [slot](const Component*) { return Value(static_cast<Component*>(slot->get())); };
    f.set = [](Component*, const Value&) { return std::string("instance is set by the object itself"); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

 private:
  template <typename C, typename R, typename... A, size_t... I>
  static Value invokeMember(T* self, R (C::*fn)(A...), const std::string& name, const ValueList& args,
                            std::index_sequence<I...>) {
    if constexpr (std::is_same_v<R, Routine>) {
      // Calling the member only creates the suspended coroutine; startRoutineOn hands it to the
      // scheduler, which owns it from then on.
      startRoutineOn(*self, (self->*fn)(ArgCodec<A>::get(args[I])...), name);
      return {};
    } else if constexpr (std::is_void_v<R>) {
      (self->*fn)(ArgCodec<A>::get(args[I])...);
      return {};
    } else {
      return FieldCodec<R>::to((self->*fn)(ArgCodec<A>::get(args[I])...));
    }
  }
  template <typename C, typename R, typename... A, size_t... I>
  static Value callConst(const T* self, R (C::*fn)(A...) const, const ValueList& args, std::index_sequence<I...>) {
    // The result is decayed so that a query returning a const reference finds its codec.
    return FieldCodec<std::decay_t<R>>::to((self->*fn)(ArgCodec<A>::get(args[I])...));
  }
  template <typename R, typename... A, size_t... I>
  static Value callStatic(R (*fn)(A...), const ValueList& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      fn(ArgCodec<A>::get(args[I])...);
      return {};
    } else {
      return FieldCodec<R>::to(fn(ArgCodec<A>::get(args[I])...));
    }
  }

  // Refers to the table stored in the registry, so what is added through the builder shows up
  // there directly.
  TypeInfo& info_;
};

template <typename T>
TypeInfo& Reflection::registerType(const std::string& name) {
  // Only the identity and the factory functions are set before the table is stored; fields and
  // operations are added to the stored copy afterwards.
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  // Left empty for an abstract class, or for one whose constructor needs arguments, instead of
  // failing to compile.
  if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
  if constexpr (std::is_copy_constructible_v<T>)
    info.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
  TypeInfo& stored = add(std::move(info));
  // add may have returned a table that is already filled, and reflecting into it again would list
  // every entry twice.
  if (stored.fields.empty() && stored.ops.empty()) {
    TypeBuilder<T> b(stored);
    T::reflect(b);
  }
  return stored;
}

// Calls a reflected operation with arguments checked against its parameter types.
// Returns an empty string on success, else the reason.
std::string callOperation(Component* self, const OpInfo& op, const ValueList& args, Value* result = nullptr);

}  // namespace eng

// Registers a class's reflection table from a static initialiser in its .cpp file:
//   ENG_REGISTER_TYPE(VersionCode);
#define ENG_REGISTER_TYPE(T) \
  [[maybe_unused]] static const bool eng_registered_##T = (::eng::Reflection::registerType<T>(#T), true)

