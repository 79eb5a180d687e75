// Addresses: what a script line names.
//   Class.member        a field or operation of the class's registered instance, or a static
//   Class.array[3]      one element of a list field
//   /Root/Child/Name    a scene object by path
//   Time.scale ...      an engine name (registerScriptName)
// An address naming an object, a component or a reference field stands for that scene object;
// a further `.member` is a transform member (position localPosition euler localEuler scale),
// the name of a component class on the object (to pick that component), or a member of a
// component on it: the referenced component first, then the object's components in order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "platform/engine/Value.h"

namespace eng {

struct ScriptName;

enum class TransformMember { Position, LocalPosition, Euler, LocalEuler, Scale };

struct ScriptAddress {
  enum class Kind { Name, Field, Transform, Object, Operation };
  Kind kind = Kind::Object;
  std::string text;                  // as written, for messages
  const ScriptName* name = nullptr;  // Name
  const FieldInfo* field = nullptr;  // Field
  int index = -1;                    // Field: a list element, or -1 for the whole field
  const OpInfo* op = nullptr;        // Operation
  Component* component = nullptr;    // Field and Operation (null for statics); Object: a picked component
  Object* object = nullptr;          // Transform and Object
  TransformMember member = TransformMember::Position;

  ValueType type() const;         // the declared type of what it holds
  ValueType elementType() const;  // for lists
  bool holdsAngles() const {
    return kind == Kind::Transform && (member == TransformMember::Euler || member == TransformMember::LocalEuler);
  }
};

// All of these throw ScriptInputError with the reason when the address does not fit.
ScriptAddress resolveScriptAddress(const std::string& text);
Value readScriptAddress(const ScriptAddress& a);
void requireWritable(const ScriptAddress& a);  // before parsing the value, for the clearer reason
void writeScriptAddress(const ScriptAddress& a, const Value& v);
// The tokens as a value of the address's declared type.
Value parseScriptValueFor(const ScriptAddress& a, const std::vector<std::string>& tokens);
Object& scriptAddressObject(const ScriptAddress& a);  // the scene object it stands for
// A reference value for the token: none for `null`, the component an address picks, else the object.
Value findScriptReference(const std::string& text);

}  // namespace eng
