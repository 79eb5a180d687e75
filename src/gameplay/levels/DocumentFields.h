// Authoring keys for engine components whose authored state is not a writable reflected
// field: a mesh's shape, an animator's declared parameters. The scene document looks here
// before the reflection table, so these keys read like any other field.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Value.h"

namespace levels {

struct DocumentField {
  std::string_view className;
  std::string_view key;
  eng::ValueType type;
  eng::ValueType element;  // for lists
  // Empty on success, else why the value does not fit.
  std::function<std::string(eng::Component&, const eng::Value&)> apply;
};

const DocumentField* findDocumentField(const std::string& className, const std::string& key);

}  // namespace levels
