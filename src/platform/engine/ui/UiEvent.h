// Events of interface controls (a button's click, a slider's change): bindings authored with
// the scene, each naming a target object, a component class and an operation that reflection
// finds when the event fires, then C++ listeners. A binding with a fixed argument passes it;
// one without passes the event's own values when the operation takes them, else nothing.
// Copies of a control keep its bindings (remapped into the copy) but not its listeners.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Reflection.h"

namespace eng {

struct EventBinding {
  Ref<Object> target;
  std::string component;  // registered class name
  std::string operation;
  Value argument;  // none: no fixed argument
};

// Calls one binding; what goes wrong is logged as an error naming `owner`, the target object
// and the operation.
void callBinding(const EventBinding& b, const std::string& owner, const ValueList& eventArgs);

template <typename... A>
class UiEvent {
 public:
  std::vector<EventBinding> bindings;

  UiEvent() = default;
  UiEvent(const UiEvent& o) : bindings(o.bindings) {}
  UiEvent& operator=(const UiEvent& o) {
    bindings = o.bindings;
    return *this;
  }

  void bind(Object& target, std::string component, std::string operation, Value argument = {}) {
    bindings.push_back({&target, std::move(component), std::move(operation), std::move(argument)});
  }
  // Returns a handle for removeListener.
  int addListener(std::function<void(A...)> f) {
    listeners_.emplace_back(++lastId_, std::move(f));
    return lastId_;
  }
  void removeListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // `owner` names the control and event for error lines ("Button on /Menu/Play: onClick").
  // Handlers may change the event's bindings or listeners; this call uses those it began with.
  void invoke(const std::string& owner, A... args) {
    const ValueList eventArgs{Value(args)...};
    const auto bound = bindings;
    for (const auto& b : bound) callBinding(b, owner, eventArgs);
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(A...)>>> listeners_;
  int lastId_ = 0;
};

// --- reflection: a binding reads and writes as [object, "Class", "operation"(, argument)] -----

template <>
struct FieldCodec<EventBinding> {
  static constexpr ValueType type = ValueType::List;
  static Value to(const EventBinding& b);
  static std::string from(const Value& v, EventBinding& out);
};

template <typename... A>
struct FieldCodec<UiEvent<A...>> {
  static constexpr ValueType type = ValueType::List;
  static constexpr ValueType element = ValueType::List;
  static Value to(const UiEvent<A...>& e) { return FieldCodec<std::vector<EventBinding>>::to(e.bindings); }
  static std::string from(const Value& v, UiEvent<A...>& out) {
    return FieldCodec<std::vector<EventBinding>>::from(v, out.bindings);
  }
};

// Bindings hold objects: copying a control remaps their targets into the copy.
template <>
constexpr bool isReferenceField<EventBinding> = true;
template <typename... A>
constexpr bool isReferenceField<UiEvent<A...>> = true;

}  // namespace eng
