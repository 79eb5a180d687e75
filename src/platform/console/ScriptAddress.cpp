/*
 * Turns the text of a script address into a ScriptAddress and reads, writes or dereferences what
 * it names. Resolver tries an object path if the text starts with a slash, then an engine name,
 * then a class member, and follows references held in fields until the last segment. Resolving
 * reads only the fields on the way; the final value is fetched or set later by readScriptAddress
 * and writeScriptAddress. Input errors leave as ScriptInputError through reject, worded with the
 * address as the script wrote it.
 */
#include "platform/console/ScriptAddress.h"

#include <vector>

#include "platform/console/ScriptNames.h"
#include "platform/console/ScriptNumbers.h"
#include "platform/console/ScriptToken.h"
#include "platform/console/ScriptValues.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {

// Marked noreturn so that functions with a result can end in a call to it, and so that code after
// a failed check can rely on the check.
[[noreturn]] void reject(const std::string& why) { throw ScriptInputError{why}; }

std::string quote(const std::string& text) { return "'" + text + "'"; }

// One `.member` or `.member[N]` of an address; `end` is where it ends in the whole text, so
// messages can name the address up to it.
struct Segment {
  std::string name;
  // -1 means no index was written; parsed indices are zero or more.
  int index = -1;
  size_t end = 0;
};

// Parses text[begin, end). For "A.list[3]" with begin 2 the part is "list[3]", the bracket is at 4
// and one character lies inside, giving name "list" and index 3.
Segment parseSegment(const std::string& text, size_t begin, size_t end) {
  std::string part = text.substr(begin, end - begin);
  if (part.empty()) reject("bad address " + quote(text) + ": an empty member name");
  Segment s{part, -1, end};
  size_t open = part.find('[');
  if (open == std::string::npos) {
    if (part.find(']') != std::string::npos) reject("bad address " + quote(text) + ": ']' without '['");
    return s;
  }
  // Without a closing bracket at the very end the view stays empty, so there are no digits to
  // accept as an index. The view points into part, which must stay unchanged while it is in use.
  const std::string_view inside =
      part.back() == ']' ? std::string_view(part).substr(open + 1, part.size() - open - 2) : std::string_view();
  const auto index = parseScriptInteger(inside);
  s.name = part.substr(0, open);
  if (s.name.empty() || !index || s.name.find(']') != std::string::npos)
    reject("bad address " + quote(text) + ": an element is written name[N]");
  if (*index < 0) reject("bad address " + quote(text) + ": an index must be zero or more");
  s.index = *index;
  return s;
}

// The result has at least one segment. A trailing or doubled dot yields an empty part, which
// parseSegment rejects: "A." ends with a part from 2 to 2.
std::vector<Segment> splitSegments(const std::string& text, size_t begin) {
  std::vector<Segment> out;
  for (;;) {
    size_t dot = text.find('.', begin);
    size_t end = dot == std::string::npos ? text.size() : dot;
    out.push_back(parseSegment(text, begin, end));
    if (dot == std::string::npos) return out;
    begin = dot + 1;
  }
}

// Returns a pointer into the static table, valid for the rest of the run, or null when the name is
// not a transform member.
const TransformMember* transformMember(const std::string& name) {
  static const std::pair<const char*, TransformMember> kMembers[] = {{"position", TransformMember::Position},
                                                                     {"localPosition", TransformMember::LocalPosition},
                                                                     {"euler", TransformMember::Euler},
                                                                     {"localEuler", TransformMember::LocalEuler},
                                                                     {"scale", TransformMember::Scale}};
  for (const auto& m : kMembers)
    if (name == m.first) return &m.second;
  return nullptr;
}

// Accepts the component's own class name or that of a class listed in its bases, so an address can
// use a base class. A component without reflection data matches nothing.
bool hasClassName(const Component& c, const std::string& name) {
  const TypeInfo* info = Reflection::of(c);
  if (!info) return false;
  if (info->name == name) return true;
  for (const auto& b : info->bases)
    if (const TypeInfo* base = Reflection::find(b); base && base->name == name) return true;
  return false;
}

// With several matching components the first in the object's order wins.
Component* componentNamed(const Object& o, const std::string& name) {
  for (const auto& c : o.components())
    if (hasClassName(*c, name)) return c.get();
  return nullptr;
}

// "A.list[3]" -> "A.list"
std::string withoutIndex(const std::string& text) {
  // Lets messages speak of the list rather than the element. Text not ending in a bracket is
  // returned as it is.
  return text.empty() || text.back() != ']' ? text : text.substr(0, text.rfind('['));
}

// `element` is the address of the element, "A.list[3]".
void checkIndex(const ValueList& items, int index, const std::string& element) {
  // The cast also covers a negative index, which would become huge and be rejected as out of
  // range.
  if (static_cast<size_t>(index) >= items.size())
    reject("index " + std::to_string(index) + " is out of range: " + quote(withoutIndex(element)) + " has " +
           std::to_string(items.size()) + " element(s)");
}

// The value must hold a list, since the pointer is used without a test. The element is returned as
// a copy, so the list itself may go away.
Value listElement(const Value& list, int index, const std::string& element) {
  const auto& items = *list.as<ValueList>();
  checkIndex(items, index, element);
  return items[static_cast<size_t>(index)];
}

// The scene object a reference value stands for; false when the value is no reference.
bool referencedObject(const Value& v, Object*& object, Component*& component) {
  // A null reference still counts as a reference: the result is true with a null object, so
  // callers must test the object as well. When the result is false, object is left unset.
  component = nullptr;
  if (auto o = v.as<Object*>())
    object = *o;
  else if (auto c = v.as<Component*>()) {
    component = *c;
    object = *c ? &(*c)->object() : nullptr;
  } else if (v.isNone())
    object = nullptr;
  else
    return false;
  return true;
}

// Resolves one address. resolve picks the starting point, and walk, componentMember and afterField
// then call one another along segments_, passing the index of the current segment, until one of
// them builds the final address with leaf.
class Resolver {
 public:
  explicit Resolver(const std::string& text) : text_(text) {}

  ScriptAddress resolve() {
    if (text_.empty()) reject("an empty address");
    if (text_[0] == '/') return resolvePath();
    // The whole text is looked up before it is split at dots, so an engine name takes precedence
    // over a class member written the same way.
    if (const ScriptName* n = findScriptName(text_)) {
      ScriptAddress a = leaf(ScriptAddress::Kind::Name);
      a.name = n;
      return a;
    }
    if (const char* layer = pendingScriptNameLayer(text_))
      reject(quote(text_) + " is not available in this build yet (it arrives with " + layer + ")");
    segments_ = splitSegments(text_, 0);
    const Segment& head = segments_[0];
    const TypeInfo* type = Reflection::find(head.name);
    if (!type) reject("unknown name " + quote(head.name) + " (not a class, an engine name or an object path)");
    if (head.index >= 0) reject("bad address " + quote(text_) + ": a class cannot be indexed");
    if (segments_.size() == 1) reject(quote(text_) + " is a class: name one of its fields or operations");
    return classMember(*type);
  }

 private:
  ScriptAddress leaf(ScriptAddress::Kind kind) const {
    ScriptAddress a;
    a.kind = kind;
    a.text = text_;
    return a;
  }
  // The address up to and including the given segment, so an error deep in a chain names the part
  // that failed.
  std::string upTo(size_t segment) const { return text_.substr(0, segments_[segment].end); }

  ScriptAddress resolvePath() {
    // Object names may contain dots, so the object is the longest prefix that names one.
    size_t cut = text_.size();
    Object* o = Object::findPath(text_);
    while (!o) {
      // Searching from cut - 1 skips the dot already tried. For "/A.b.position" the tries are the
      // whole text, "/A.b", then "/A"; if "/A.b" exists, cut is 4 and the members start at 5.
      size_t dot = text_.rfind('.', cut - 1);
      if (dot == std::string::npos || dot == 0) break;
      cut = dot;
      o = Object::findPath(text_.substr(0, cut));
    }
    if (!o) {
      // No prefix matched, so the message shows the path up to the first dot after the last slash:
      // "/A/B.x.y" is reported as "/A/B".
      size_t slash = text_.rfind('/');
      reject("no object at " + quote(text_.substr(0, text_.find('.', slash))));
    }
    if (cut == text_.size()) {
      ScriptAddress a = leaf(ScriptAddress::Kind::Object);
      a.object = o;
      return a;
    }
    segments_ = splitSegments(text_, cut + 1);
    return walk(*o, nullptr, 0);
  }

  // Handles Class.member. A field hides an operation of the same name. Static members get a null
  // self; the others need the type's registered instance, and having no getter is reported
  // separately from a getter that returns null.
  ScriptAddress classMember(const TypeInfo& type) {
    const Segment& m = segments_[1];
    const FieldInfo* f = type.field(m.name);
    const OpInfo* op = f ? nullptr : type.op(m.name);
    if (!f && !op) reject(quote(type.name) + " has no field or operation " + quote(m.name));
    Component* self = nullptr;
    if (!(f ? f->isStatic : op->isStatic)) {
      if (!type.instance)
        reject(quote(upTo(1)) + " belongs to an object and " + type.name +
               " has no registered instance: address it by path (/Object." + m.name + ")");
      self = type.instance();
      if (!self) reject(type.name + ".instance is not set (no " + type.name + " has been created in this scene)");
    }
    return f ? afterField(self, *f, 1) : operation(self, *op, 1);
  }

  // Walks members from segment i on, starting at a scene object (and the component picked on it).
  ScriptAddress walk(Object& o, Component* picked, size_t i) {
    for (; i < segments_.size(); ++i) {
      const Segment& s = segments_[i];
      // Transform members are tried first, so they hide a component or field with the same name.
      // Being vectors, they must be the last segment and take no index.
      if (const TransformMember* m = transformMember(s.name)) {
        if (s.index >= 0) reject(quote(withoutIndex(upTo(i))) + " is a vector and cannot be indexed");
        if (i + 1 < segments_.size()) reject(quote(upTo(i)) + " is a vector and has no members");
        ScriptAddress a = leaf(ScriptAddress::Kind::Transform);
        a.object = &o;
        a.member = *m;
        return a;
      }
      if (Component* c = componentNamed(o, s.name)) {
        if (s.index >= 0) reject(quote(withoutIndex(upTo(i))) + " is a component and cannot be indexed");
        // Remembers the component and moves on to the next segment. If the address ends here, the
        // result is an Object address with its component set, which reads as the component.
        picked = c;
        continue;
      }
      return componentMember(o, picked, i);
    }
    ScriptAddress a = leaf(ScriptAddress::Kind::Object);
    a.object = &o;
    a.component = picked;
    return a;
  }

  ScriptAddress componentMember(Object& o, Component* picked, size_t i) {
    const std::string& name = segments_[i].name;
    std::vector<Component*> candidates;
    // The picked component is searched first, but the object's others follow, so a member it lacks
    // can still be found elsewhere on the same object.
    if (picked) candidates.push_back(picked);
    for (const auto& c : o.components())
      if (c.get() != picked) candidates.push_back(c.get());
    for (Component* c : candidates) {
      const TypeInfo* info = Reflection::of(*c);
      if (!info) continue;
      if (const FieldInfo* f = info->field(name)) return afterField(f->isStatic ? nullptr : c, *f, i);
      if (const OpInfo* op = info->op(name)) return operation(op->isStatic ? nullptr : c, *op, i);
    }
    reject("no component on " + o.path() + " has a member " + quote(name));
  }

  // Ends the address when this is the last segment; otherwise the field's current value must be a
  // reference, and the walk goes on from its object.
  ScriptAddress afterField(Component* self, const FieldInfo& f, size_t i) {
    const Segment& s = segments_[i];
    if (s.index >= 0 && f.type != ValueType::List) reject(quote(withoutIndex(upTo(i))) + " is not a list");
    if (i + 1 == segments_.size()) {
      ScriptAddress a = leaf(ScriptAddress::Kind::Field);
      a.field = &f;
      a.component = self;
      a.index = s.index;
      return a;
    }
    // Read while resolving, so the address is bound to the object referenced at this moment. If
    // the field is changed later, the address must be resolved again to follow it.
    Value v = f.get(self);
    if (s.index >= 0) v = listElement(v, s.index, upTo(i));
    Object* target = nullptr;
    Component* component = nullptr;
    if (!referencedObject(v, target, component))
      reject(quote(upTo(i)) + " is " + valueTypeName(v.type()) + " and has no members");
    if (!target) reject(quote(upTo(i)) + " is null");
    // A component reference continues with that component picked, so its members are searched
    // before those of its neighbours.
    return walk(*target, component, i + 1);
  }

  ScriptAddress operation(Component* self, const OpInfo& op, size_t i) {
    if (segments_[i].index >= 0) reject(quote(withoutIndex(upTo(i))) + " is an operation and cannot be indexed");
    if (i + 1 < segments_.size()) reject(quote(upTo(i)) + " is an operation and has no members");
    ScriptAddress a = leaf(ScriptAddress::Kind::Operation);
    a.op = &op;
    a.component = self;
    return a;
  }

  // Held by reference, so the text must outlive the resolver. The address gets its own copy of it
  // in leaf.
  const std::string& text_;
  std::vector<Segment> segments_;
};

}  // namespace

// The type a value must have to be written here. An indexed list field gives its element type, the
// whole list gives List, and an operation gives None.
ValueType ScriptAddress::type() const {
  switch (kind) {
    case Kind::Name:
      return name->type;
    case Kind::Field:
      return index >= 0 ? field->elementType : field->type;
    case Kind::Transform:
      return ValueType::Vec3;
    case Kind::Object:
      return component ? ValueType::Component : ValueType::Object;
    case Kind::Operation:
      break;
  }
  return ValueType::None;
}

// Only a whole list has elements to parse; with an index the element type is already the result of
// type().
ValueType ScriptAddress::elementType() const {
  return kind == Kind::Field && index < 0 ? field->elementType : ValueType::None;
}

ScriptAddress resolveScriptAddress(const std::string& text) { return Resolver(text).resolve(); }

Value readScriptAddress(const ScriptAddress& a) {
  switch (a.kind) {
    case ScriptAddress::Kind::Name:
      return a.name->get();
    case ScriptAddress::Kind::Field: {
      Value v = a.field->get(a.component);
      // The index is checked here, against the list as it is now, because an index in the last
      // segment is not checked while resolving.
      return a.index < 0 ? v : listElement(v, a.index, a.text);
    }
    case ScriptAddress::Kind::Transform:
      switch (a.member) {
        case TransformMember::Position:
          return a.object->position();
        case TransformMember::LocalPosition:
          return a.object->localPosition();
        case TransformMember::Euler:
          return a.object->euler();
        case TransformMember::LocalEuler:
          return a.object->localEuler();
        case TransformMember::Scale:
          return a.object->localScale();
      }
      break;
    case ScriptAddress::Kind::Object:
      return a.component ? Value(a.component) : Value(a.object);
    case ScriptAddress::Kind::Operation:
      break;
  }
  // Reached by operations, which have no value to read.
  reject(quote(a.text) + " is an operation: run it with call");
}

// Rejects only the kinds that can never be assigned. Read-only names and values a setter refuses
// are reported by writeScriptAddress.
void requireWritable(const ScriptAddress& a) {
  if (a.kind == ScriptAddress::Kind::Operation) reject(quote(a.text) + " is an operation: run it with call");
  if (a.kind == ScriptAddress::Kind::Object) reject(quote(a.text) + " is a scene object: set one of its members");
}

void writeScriptAddress(const ScriptAddress& a, const Value& v) {
  requireWritable(a);
  std::string why;
  if (a.kind == ScriptAddress::Kind::Field && a.index >= 0) {
    // Works on a copy of the list and sets the whole list, so the change passes through the
    // field's setter. With 4, 5, 6 stored, writing 9 at index 1 sets 4, 9, 6.
    ValueList items = *a.field->get(a.component).as<ValueList>();
    checkIndex(items, a.index, a.text);
    items[static_cast<size_t>(a.index)] = v;
    why = a.field->set(a.component, items);
  } else if (a.kind == ScriptAddress::Kind::Field) {
    why = a.field->set(a.component, v);
  } else if (v.type() != a.type()) {
    // Names and transform members are checked here, while fields leave the verdict to their
    // setter. The Vec3 access below depends on this check, as it uses the pointer without a test.
    why = std::string("expected ") + valueTypeName(a.type()) + ", got " + valueTypeName(v.type());
  } else if (a.kind == ScriptAddress::Kind::Name) {
    if (!a.name->set) reject(quote(a.text) + " is read-only");
    why = a.name->set(v);
  } else {
    const Vec3 p = *v.as<Vec3>();
    switch (a.member) {
      case TransformMember::Position:
        a.object->setPosition(p);
        break;
      case TransformMember::LocalPosition:
        a.object->setLocalPosition(p);
        break;
      case TransformMember::Euler:
        a.object->setEuler(p);
        break;
      case TransformMember::LocalEuler:
        a.object->setLocalEuler(p);
        break;
      case TransformMember::Scale:
        a.object->setLocalScale(p);
        break;
    }
  }
  // An empty reason means success; the setters' reasons and the type mismatch share this one
  // message.
  if (!why.empty()) reject("cannot set " + quote(a.text) + ": " + why);
}

Value parseScriptValueFor(const ScriptAddress& a, const std::vector<std::string>& tokens) {
  try {
    return parseScriptValue(a.type(), a.elementType(), tokens, findScriptReference);
  } catch (const ScriptInputError& e) {
    // Thrown again with the address in front, since the parser sees only the tokens.
    reject("bad value for " + quote(a.text) + ": " + e.why);
  }
}

// Returns the object itself for an object address, even if a component was picked on it. A field
// or name must hold a reference, and a component reference gives the object it sits on. Null is
// rejected, because a reference is returned.
Object& scriptAddressObject(const ScriptAddress& a) {
  if (a.kind == ScriptAddress::Kind::Object) return *a.object;
  if (a.kind == ScriptAddress::Kind::Field || a.kind == ScriptAddress::Kind::Name) {
    Value v = readScriptAddress(a);
    Object* target = nullptr;
    Component* component = nullptr;
    if (!referencedObject(v, target, component))
      reject(quote(a.text) + " is " + valueTypeName(v.type()) + ", not a scene object");
    if (!target) reject(quote(a.text) + " is null");
    return *target;
  }
  reject(quote(a.text) + (a.kind == ScriptAddress::Kind::Operation ? " is an operation" : " is a vector") +
         ", not a scene object");
}

// Passed to parseScriptValue to look up object and component references. "null" gives a none value
// without resolving anything.
Value findScriptReference(const std::string& text) {
  if (text == "null") return {};
  ScriptAddress a = resolveScriptAddress(text);
  if (a.kind == ScriptAddress::Kind::Object) return readScriptAddress(a);
  // Transform members and operations are not read, as neither can hold a reference.
  Value v =
      a.kind == ScriptAddress::Kind::Field || a.kind == ScriptAddress::Kind::Name ? readScriptAddress(a) : Value();
  Object* target = nullptr;
  Component* component = nullptr;
  // The kind is tested first because the empty value used for those two kinds would otherwise pass
  // as a null reference. A field or name that holds null is accepted and its null is returned.
  if (a.kind == ScriptAddress::Kind::Transform || a.kind == ScriptAddress::Kind::Operation ||
      !referencedObject(v, target, component))
    reject(quote(text) + " does not name a scene object");
  return v;
}

}  // namespace eng
