// Values written in scripts: parsed according to the declared type of their target, and
// compared the way `expect` compares them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace eng {

// Tokens one value of the type takes: 1 for scalars and references, 2 to 4 for vectors and
// colours, 0 for lists (which take all remaining tokens).
size_t scriptArity(ValueType type);
bool isScriptNumeric(ValueType type);  // floats, vectors and colours: compared with a tolerance

// Turns a token naming a scene object or component into a reference value (none for `null`).
using ReferenceFinder = std::function<Value(const std::string&)>;

// Throws ScriptInputError when the tokens do not fit the type.
Value parseScriptValue(ValueType type, ValueType elementType, const std::vector<std::string>& tokens,
                       const ReferenceFinder& findReference);

// Floats and vector components within `tolerance`; angles (when `angles`) modulo 360;
// references by the scene object they name.
bool sameScriptValue(const Value& expected, const Value& got, float tolerance, bool angles = false);

constexpr float kScriptTolerance = 1e-4f;

}  // namespace eng
