// Authored scene references as the gameplay behaviours use them. A reference the scene left
// empty, or a per-bus or per-template array too short for the index, is reported by its field
// name and skipped, so a half-authored scene says what is missing instead of crashing later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace gameplay {

// Shows or hides the object; logs "<field> is Null" when the reference is empty.
void setShown(const eng::Ref<eng::Object>& o, const char* field, bool on);

// The object or component a reference holds; logs "<field> is Null" when it is empty.
template <typename T>
T* required(const eng::Ref<T>& r, const char* field) {
  if (T* p = r.get()) return p;
  eng::Log::print(std::string(field) + " is Null");
  return nullptr;
}

// Entry `index` of an authored array; null with an error line when there is no such entry.
template <typename T>
T* entry(const std::vector<eng::Ref<T>>& list, int64_t index, const char* field) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    eng::Log::error(std::string(field) + " has no entry " + std::to_string(index) + " (it has " +
                    std::to_string(list.size()) + ")");
    return nullptr;
  }
  if (T* p = list[static_cast<size_t>(index)].get()) return p;
  eng::Log::error(std::string(field) + "[" + std::to_string(index) + "] is Null");
  return nullptr;
}

// Entry of a 1-based number (a bus, a template); any int, even the lowest, is safe to pass.
template <typename T>
T* numbered(const std::vector<eng::Ref<T>>& list, int number, const char* field) {
  return entry(list, int64_t{number} - 1, field);
}

}  // namespace gameplay
